#pragma once

// Qt first: moc reads the standard headers of the records below only after Qt's own.
#include <QObject>
#include <QPointer>
#include <QString>

#include "events/DeskEventRideFrame.h"
#include "events/ride/DeskEventDoneCard.h"
#include "events/ride/DeskEventPanelCard.h"
#include "events/ride/DeskPenEvent.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "ride/hud/live/DeskNearbyRidersModel.h"
#include "ride/hud/live/VelmoraWorldCamera.h"
#include "world_session/NearbyRiderRow.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tarvik {

class DeskEventRide;

// The event layer of the ride display as ready values: while the display is on screen it ticks
// the event ride four times a second, moves the world camera to the start's overview and back as
// the frames ask, and shows the start pen, the riders in the pen, the group panel, the card of a
// finished group ride or the notice of a cancelled one. Outside an event it shows nothing and
// changes nothing. Main thread only.
class DeskEventRideOverlay final : public QObject {
    Q_OBJECT
    // "none", "notice" (the host cancelled) or "layer" (an event is ridden).
    Q_PROPERTY(QString shown READ shown NOTIFY frameChanged)
    Q_PROPERTY(QString cancelledTitle READ cancelledTitle NOTIFY frameChanged)
    // The start pen's event as the pen view reads it, the riders warming up and the event clock
    // (seconds since 2001-01-01 UTC).
    Q_PROPERTY(tarvik::DeskPenEvent penEvent READ penEvent NOTIFY frameChanged)
    Q_PROPERTY(int warming READ warming NOTIFY frameChanged)
    Q_PROPERTY(double now READ nowSeconds NOTIFY frameChanged)
    // Over the pen: "riders" (before the start), "panel" (while time is left), "done" (a group
    // ride whose length has run out) or "none".
    Q_PROPERTY(QString part READ part NOTIFY frameChanged)
    Q_PROPERTY(tarvik::DeskEventPanelCard panel READ panel NOTIFY frameChanged)
    Q_PROPERTY(tarvik::DeskEventDoneCard done READ done NOTIFY frameChanged)
    Q_PROPERTY(tarvik::DeskNearbyRidersModel* riders READ riders CONSTANT)

public:
    struct Sources {
        std::function<VelmoraWorldCamera()> camera;
        std::function<void(VelmoraWorldCamera)> setCamera;
        // The nearby riders at a time, as the display computes them.
        std::function<std::vector<NearbyRiderRow>(Date)> rows;
        // The rider's W/kg now; none without a trainer sample.
        std::function<std::optional<double>()> wattsPerKg;
        // Ends the ride (the display's stop).
        std::function<void()> stop;
        // The file URL of a country's flag picture for the riders list; empty when none.
        std::function<QString(const std::string& code)> flag;
    };
    static constexpr double tickSeconds = 0.25;

    DeskEventRideOverlay(DeskEventRide* holder, Sources sources, Scheduler& scheduler, QObject* parent = nullptr);
    ~DeskEventRideOverlay() override;

    // The display came on screen: the drive runs until disappear().
    Q_INVOKABLE void appear();
    // The display went: the drive stops; the event goes too unless its ride is still underway.
    Q_INVOKABLE void disappear();
    // The finished-ride card's buttons.
    Q_INVOKABLE void keepRiding();
    Q_INVOKABLE void endRide();

    bool isDriving() const { return loop.holdsWork(); }
    const std::optional<DeskEventRideFrame>& frame() const { return current; }
    const std::vector<NearbyRiderRow>& shownRows() const { return rows; }

    QString shown() const;
    QString cancelledTitle() const;
    DeskPenEvent penEvent() const;
    int warming() const;
    double nowSeconds() const;
    QString part() const;
    DeskEventPanelCard panel() const;
    DeskEventDoneCard done() const;
    DeskNearbyRidersModel* riders() const { return ridersModel.get(); }

signals:
    void frameChanged();

private:
    void pass();

    QPointer<DeskEventRide> holder;
    Sources sources;
    Scheduler& scheduler;
    ScheduledWork loop;
    std::optional<DeskEventRideFrame> current;
    std::vector<NearbyRiderRow> rows;
    std::optional<double> wattsPerKg;
    std::unique_ptr<DeskNearbyRidersModel> ridersModel;
};

} // namespace tarvik
