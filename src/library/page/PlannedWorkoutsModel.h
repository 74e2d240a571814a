#pragma once

// Qt first: moc cannot read the standard library's <chrono> that Date.h brings unless Qt's
// headers came before it.
#include "foundation/qt/TaskHandle.h"

#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "integrations/IntervalsIcuProviding.h"
#include "integrations/PlannedWorkout.h"
#include "training/CatalogWorkout.h"

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The workouts the rider's training calendar (Intervals.icu) plans in a window of days, each
// with a catalogue workout read from its event's workout file, fetched at most four at a time.
// Only the newest of overlapping loads publishes; a load keeps the earlier lists until it ends
// untouched. Main thread; hold it in a shared_ptr, a running load keeps it alive.
class PlannedWorkoutsModel final : public QObject, public std::enable_shared_from_this<PlannedWorkoutsModel> {
    Q_OBJECT

public:
    static constexpr int concurrentFetches = 4;

    PlannedWorkoutsModel(std::shared_ptr<IntervalsIcuProviding> service, Calendar calendar);

    const std::vector<PlannedWorkout>& workouts() const { return list; }
    const std::map<std::string, CatalogWorkout>& catalogByEventID() const { return catalog; }
    bool loading() const { return busy; }
    const std::optional<std::string>& error() const { return failure; }

    // The window from 7 days before the day of `now` to 14 days after it.
    QCoro::Task<> load(Date now);
    QCoro::Task<> load(Date oldest, Date newest);
    // The planned workouts of the day of `now` that have a catalogue workout, in stored order.
    std::vector<PlannedWorkout> workoutsForToday(Date now) const;
    // The same, each with its catalogue workout.
    std::vector<std::pair<PlannedWorkout, CatalogWorkout>> todaysWorkouts(Date now) const;

    // The catalogue workout of a planned workout's ZWO text; throws when the text does not read.
    static CatalogWorkout catalogWorkout(const std::string& eventID, const std::string& zwo);
    // Newest date first; on one date the greater event id (digit runs by value) first.
    static std::vector<PlannedWorkout> sorted(std::vector<PlannedWorkout> workouts);

signals:
    void workoutsChanged();
    void catalogChanged();
    void loadingChanged();
    void errorChanged();

private:
    struct Catalog {
        std::map<std::string, CatalogWorkout> byID;
        bool cancelled = false;
    };
    struct CatalogFetches;
    QCoro::Task<Catalog> loadCatalog(std::vector<PlannedWorkout> workouts);
    void setLoading(bool value);
    void setError(std::optional<std::string> value);

    std::shared_ptr<IntervalsIcuProviding> service;
    Calendar calendar;
    std::vector<PlannedWorkout> list;
    std::map<std::string, CatalogWorkout> catalog;
    bool busy = false;
    std::optional<std::string> failure;
    int loadGeneration = 0;
};

} // namespace tarvik
