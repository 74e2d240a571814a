/*
 * Turns stored scheduled workouts into plans and works out which are left to ride today. reload()
 * fills the list, the error and the hidden ids, and the queries then parse the stored workout text
 * afresh on each call. todays() joins the scheduled plans with those passed in and leaves the
 * filtering to toRide(), which relies on RideCalendar to match rides with plans. Before the first
 * reload() the list is empty.
 */
#include "library/TodaysPlansModel.h"

#include "account/sync/PlanChanges.h"
#include "account/sync/RideCalendar.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "training/WorkoutMetrics.h"
#include "training/ZWOCodec.h"

namespace tarvik {

std::optional<TodaysPlan> TodaysPlans::of(const ScheduledWorkout& scheduled)
{
    Workout workout;
    try {
        workout = ZWOCodec::parse(scheduled.content);
    } catch (const std::exception&) {
        // An unreadable workout costs just its own plan; the caller carries on with the rest.
        FailureNote::caughtOnce("read scheduled workout");
        return std::nullopt;
    }
    CatalogWorkout item = CatalogWorkout::builtIn(scheduled.workoutID, workout);
    item.author = scheduled.author;
    // Built before the item is moved in the next statement, since it reads the item's metrics.
    PlannedWorkout plan {scheduled.id, scheduled.date, workout.name, item.metrics.duration, item.metrics.tss};
    return TodaysPlan {std::move(plan), std::move(item)};
}

std::vector<TodaysPlan> TodaysPlans::toRide(const std::vector<TodaysPlan>& plans, const std::set<std::string>& deleted,
                                            const std::vector<RideSummary>& rides, Date today, const Calendar& calendar)
{
    const Date start = calendar.startOfDay(today);
    // Holds pointers into `plans`, which stays unchanged for the length of this call.
    std::map<std::string, const TodaysPlan*> index;
    std::vector<PlannedWorkout> kept;
    for (const auto& plan : plans) {
        // The day is tested before the id is recorded, so a plan of another day cannot take the
        // place of today's plan with the same id.
        if (calendar.startOfDay(plan.plan.date) != start)
            continue;
        // emplace succeeds for the first plan of an id alone; later ones are skipped.
        if (index.emplace(plan.plan.id, &plan).second)
            kept.push_back(plan.plan);
    }
    const auto days = RideCalendar::entries(rides, kept, deleted, today, calendar);
    std::vector<TodaysPlan> result;
    const auto day = days.find(start);
    if (day == days.end())
        return result;
    for (const auto& entry : day->second) {
        // The day may also hold entries of other kinds. The test comes before entry.plan is
        // dereferenced.
        if (entry.kind != RideCalendarEntry::Kind::planned)
            continue;
        if (const auto it = index.find(entry.plan->id); it != index.end())
            result.push_back(*it->second);
    }
    return result;
}

void TodaysPlansModel::reload(const ScheduledWorkoutsRepository& repository,
                              const std::optional<std::set<std::string>>& ownWorkoutIDs)
{
    // Taken before the read, so a change that arrives during the load is not recorded as already
    // seen.
    revision = PlanChanges::shared().revision();
    std::vector<ScheduledWorkout> read;
    std::optional<std::string> error;
    try {
        // When load() throws, `read` stays empty, and the comparison below then clears the old
        // list.
        read = repository.load();
    } catch (const Error& failed) {
        // An Error supplies its own description; other exceptions give what().
        error = failed.description();
    } catch (const std::exception& failed) {
        error = failed.what();
    }
    // Logged on each failed reload, even when the same error emits no signal below.
    if (error)
        SupportLog::shared().note(SupportLog::Area::app, logPrefix + *error);
    // The new value is stored before its signal goes out, so a directly connected slot reads the
    // current one.
    if (read != list) {
        list = std::move(read);
        emit scheduledChanged();
    }
    if (error != failure) {
        failure = error;
        emit loadErrorChanged();
    }
    // Derived from the list just stored, so it has to follow that step.
    auto gone = ScheduledWorkout::deleted(list, ownWorkoutIDs);
    if (gone != hidden) {
        hidden = std::move(gone);
        emit deletedChanged();
    }
}

std::map<std::string, TodaysPlan> TodaysPlansModel::byID() const
{
    std::map<std::string, TodaysPlan> plans;
    for (const auto& entry : list)
        if (!plans.contains(entry.id))
            if (auto plan = TodaysPlans::of(entry))
                plans.emplace(entry.id, std::move(*plan));
    return plans;
}

std::vector<TodaysPlan> TodaysPlansModel::todays(const std::vector<TodaysPlan>& intervals,
                                                 const std::vector<RideSummary>& rides, Date today,
                                                 const Calendar& calendar) const
{
    std::vector<TodaysPlan> plans;
    for (const auto& entry : list)
        if (auto plan = TodaysPlans::of(entry))
            plans.push_back(std::move(*plan));
    // Scheduled plans come first, so they win over an interval plan of today with the same id.
    plans.insert(plans.end(), intervals.begin(), intervals.end());
    return TodaysPlans::toRide(plans, hidden, rides, today, calendar);
}

} // namespace tarvik
