#pragma once

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Calendar.h"
#include "ride/recording/RideSummary.h"
#include "integrations/PlannedWorkout.h"
#include "training/CatalogWorkout.h"

#include <QObject>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// A plan for a day and the library workout it rides.
struct TodaysPlan {
    PlannedWorkout plan;
    CatalogWorkout item;

    bool operator==(const TodaysPlan&) const = default;
};

namespace TodaysPlans {
// The plans of today (in `calendar`) that no same-named ride of today has done and that are not
// hidden, in the calendar's order.
std::vector<TodaysPlan> toRide(const std::vector<TodaysPlan>& plans, const std::set<std::string>& deleted,
                               const std::vector<RideSummary>& rides, Date today, const Calendar& calendar);
// The plan of a scheduled workout; none when its workout text does not read.
std::optional<TodaysPlan> of(const ScheduledWorkout& scheduled);
} // namespace TodaysPlans

// The rider's scheduled workouts as plans, and which of them are still to ride today. Main
// thread; each observed field tells of a change only when its value differs.
class TodaysPlansModel final : public QObject {
    Q_OBJECT

public:
    static constexpr const char* logPrefix = "today plans: load scheduled workouts failed: ";

    const std::vector<ScheduledWorkout>& scheduled() const { return list; }
    const std::set<std::string>& deleted() const { return hidden; }
    const std::optional<std::string>& loadError() const { return failure; }
    const std::optional<int>& readRevision() const { return revision; }

    // Reads the scheduled workouts again; hides those of the rider's own workouts that are gone
    // (nothing is hidden without `ownWorkoutIDs`). Never fails: a read failure empties the plans,
    // keeps its text in `loadError` and goes to the support log.
    void reload(const ScheduledWorkoutsRepository& repository, const std::optional<std::set<std::string>>& ownWorkoutIDs);

    // Scheduled id -> plan, the first of a repeated id; unreadable entries left out.
    std::map<std::string, TodaysPlan> byID() const;
    // The scheduled plans, then `intervals`, filtered to today's still to ride.
    std::vector<TodaysPlan> todays(const std::vector<TodaysPlan>& intervals, const std::vector<RideSummary>& rides,
                                   Date today, const Calendar& calendar) const;

signals:
    void scheduledChanged();
    void deletedChanged();
    void loadErrorChanged();

private:
    std::vector<ScheduledWorkout> list;
    std::set<std::string> hidden;
    std::optional<std::string> failure;
    std::optional<int> revision;
};

} // namespace tarvik
