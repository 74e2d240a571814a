#pragma once

// Qt first: moc reads the standard headers of the records below only after Qt's own.
#include <QObject>
#include <QPointer>
#include <QString>

#include "events/DeskEvent.h"
#include "events/DeskEventRideFrame.h"
#include "foundation/Clock.h"
#include "foundation/Date.h"
#include "world_session/WorldMessage.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;
class DeskSocial;
class RideSocial;

// Riding a scheduled event: which event the ride in progress belongs to, what the relay reports
// about it (a new start or length, its cancellation), which event the ride presence is in, the
// release of the start-line hold when the event ends, and once per tick a frame for the in-ride
// event views with a one-shot camera request. Event times are compared on the event clock: the
// device clock moved by the relay's measured offset. Main thread; the shell model owns the one
// controller for its life, ride and presence are held weakly.
class DeskEventRide final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasEvent READ hasEvent NOTIFY eventChanged)
    Q_PROPERTY(QString eventID READ eventIDText NOTIFY eventChanged)
    Q_PROPERTY(QString cancelled READ cancelledText NOTIFY cancelledChanged)

public:
    // A cancellation notice stays up this long on the event clock.
    static constexpr double noticeSeconds = 8;

    // Device time from `clock`; the system's when none is given.
    explicit DeskEventRide(std::shared_ptr<const Clock> clock = nullptr, QObject* parent = nullptr);
    void setClock(std::shared_ptr<const Clock> value);

    const std::optional<DeskEvent>& event() const { return current; }
    bool hasEvent() const { return current.has_value(); }
    // Emptying the event also takes the ride presence out of it.
    void setEvent(std::optional<DeskEvent> value);
    const std::optional<std::string>& cancelled() const { return cancelledTitle; }
    ActiveRideController* ride() const;
    RideSocial* social() const;
    const std::function<void(const DeskEvent&)>& join() const { return joinAction; }

    // Links the ride and the presence (both weakly), keeps the join action, and bars skipping
    // workout steps while a workout together is ridden.
    void connect(ActiveRideController* ride, RideSocial* social, std::function<void(const DeskEvent&)> join);
    // Rides `event`: no cancellation notice, and the presence is in it. The support log gets
    // `enteredLine`, since the ride itself is an open-ended one whose planned length says nothing
    // of the event's.
    void enter(const DeskEvent& event);
    // "event <kind> length=<minutes>min" (or "=<laps> laps", "=none"), as the ride area has it.
    static std::string enteredLine(const DeskEvent& event);
    // Where the lines of the ride area go: the support log unless a test hands in its own.
    std::function<void(const std::string&)> noteRide;
    // The relay's view of the event: a cancellation ends it with a notice; a report for the
    // ridden event (ids compared without case) moves its start and, when timed, its length.
    void follow(const std::optional<WorldEventInfo>& info, bool cancelled);
    void follow(const std::optional<WorldEventInfo>& info, bool cancelled, Date date);
    // One step of the in-ride views at device time `date`.
    DeskEventRideFrame tick(Date date);
    // The event clock at device time `date`.
    Date now(Date date) const;
    // After a relaunch: the event of the restored ride (or of the presence) is entered once the
    // lists have loaded, the event fetched if they lack it, while the ride is still underway.
    QCoro::Task<> resume(DeskSocial& lists);
    // This event (by id) is the ridden one and its ride is active or saving.
    bool isRiding(const DeskEvent& event) const;
    // A ride other than this event's is active or saving: joining is barred.
    bool isBusy(const DeskEvent& event) const;

signals:
    void eventChanged();
    void cancelledChanged();

private:
    QString eventIDText() const;
    QString cancelledText() const;
    void setCancelled(std::optional<std::string> value);
    bool underway() const;

    std::shared_ptr<const Clock> clock;
    std::optional<DeskEvent> current;
    std::optional<std::string> cancelledTitle;
    std::optional<Date> cancelledAt;
    bool wasInEvent = false;
    bool overviewShown = false;
    QPointer<RideSocial> presence;
    QPointer<ActiveRideController> linked;
    std::function<void(const DeskEvent&)> joinAction;
};

} // namespace tarvik
