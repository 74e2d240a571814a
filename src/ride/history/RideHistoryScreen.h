#pragma once

#include "ride/history/HistoryRidePage.h"
#include "ride/history/RideHistoryList.h"

#include <QObject>

#include <functional>
#include <memory>

namespace tarvik {

// The history section of the home: the list of rides and, over it, the page of the ride the
// rider opened (one new page per opened ride). Leaving the section closes an opened ride;
// coming back reloads the list. Main thread only.
class RideHistoryScreen : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::RideHistoryList* list READ listObject CONSTANT)
    Q_PROPERTY(tarvik::HistoryRidePage* opened READ opened NOTIFY openedChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY selectedChanged)

public:
    struct Services {
        RideHistoryList::Services list;
        // The ride page's services for a loaded ride.
        std::function<RidePageHost::Services(const CompletedRide& ride, bool isRemote)> pageServices;
        // Starts riding a workout again.
        std::function<void(const CatalogWorkout&)> onRerun;
    };

    explicit RideHistoryScreen(Services services, QObject* parent = nullptr);
    ~RideHistoryScreen() override;

    RideHistoryList* listObject() const { return rides.get(); }
    RideHistoryList& list() const { return *rides; }
    QObject* openedObject() const { return page.get(); }
    HistoryRidePage* opened() const { return page.get(); }
    bool selected() const { return isSelected; }
    void setSelected(bool value);

    // Opens the page of a listed ride (or of any ride by id, as the calendar does).
    Q_INVOKABLE void open(const QString& rideID, const QString& backTitle = QStringLiteral("History"));
    Q_INVOKABLE void closeRide();

signals:
    void openedChanged();
    void selectedChanged();

private:
    Services given;
    std::unique_ptr<RideHistoryList> rides;
    std::unique_ptr<HistoryRidePage> page;
    bool isSelected = false;
};

} // namespace tarvik
