/*
 * Serves the calendar page from the plan list in `plans`, which loadScheduled() refreshes from the
 * environment's store. A successful remove() ends in loadScheduled(), so a removal reaches the
 * list and its signals by the same path as a reload. Both report through setFailure(), which holds
 * one message at a time. The const lookups and entries() work from what `plans` holds at that
 * moment.
 */
#include "library/calendar/DeskCalendarModel.h"

#include "foundation/Error.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"
#include "library/calendar/DeskCalendarMonth.h"

namespace tarvik {

namespace {

// Rethrows the exception to recover its type, so `failure` must not be null. The Error handler
// stands first, so an Error gives its description() even if it is a std::exception as well.
std::string describe(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const Error& error) {
        return error.description();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        // reported: an exception of no known type carries no text: this is the failure text.
        return "unknown error";
    }
}

} // namespace

DeskCalendarModel::DeskCalendarModel(AppEnvironment environment, QObject* parent)
    : QObject(parent), environment(std::move(environment))
{
    // Scheduled and deleted plans both feed entries(), so a change to either is passed on as
    // plansChanged.
    connect(&plans, &TodaysPlansModel::scheduledChanged, this, &DeskCalendarModel::plansChanged);
    connect(&plans, &TodaysPlansModel::deletedChanged, this, &DeskCalendarModel::plansChanged);
}

void DeskCalendarModel::loadScheduled()
{
    plans.reload(environment.scheduledWorkouts, environment.ownWorkoutIDs());
    if (const auto& error = plans.loadError())
        setFailure(localizedText("Could not load scheduled workouts. %@", *error));
    else
        setFailure(std::nullopt);
}

void DeskCalendarModel::remove(const std::string& id)
{
    try {
        environment.scheduledWorkouts.remove(id);
    } catch (...) {
        setFailure(localizedText("Could not remove scheduled workout. %@", describe(std::current_exception())));
        // Leaves before the reload, since a successful reload would clear the message just set.
        return;
    }
    loadScheduled();
}

std::optional<CatalogWorkout> DeskCalendarModel::catalogItem(
    const RideCalendarEntry& entry, const std::map<std::string, CatalogWorkout>& intervalsCatalog) const
{
    const auto& plan = DeskCalendarMonth::planOf(entry);
    if (!plan)
        return std::nullopt;
    // One local map serves both find() and end(), whose iterators must come from the same
    // container.
    const auto scheduled = plans.byID();
    if (const auto found = scheduled.find(plan->id); found != scheduled.end())
        return found->second.item;
    if (const auto found = intervalsCatalog.find(plan->id); found != intervalsCatalog.end())
        return found->second;
    return std::nullopt;
}

std::optional<std::string> DeskCalendarModel::removableID(const RideCalendarEntry& entry) const
{
    // A ride can carry the plan it fulfilled, so the kind is tested as well as the plan.
    if (entry.kind == RideCalendarEntry::Kind::ridden || !entry.plan)
        return std::nullopt;
    const std::string& id = entry.plan->id;
    // The prefix test is needed beside the lookup because workouts pulled from TrainingPeaks are
    // scheduled ones too.
    if (id.starts_with("trainingpeaks-") || !plans.byID().contains(id))
        return std::nullopt;
    return id;
}

std::map<Date, std::vector<RideCalendarEntry>> DeskCalendarModel::entries(
    const std::vector<RideSummary>& rides, const std::vector<PlannedWorkout>& intervalsPlans, Date now,
    const Calendar& calendar) const
{
    std::vector<PlannedWorkout> scheduled;
    for (const auto& [id, plan] : plans.byID())
        scheduled.push_back(plan.plan);
    return DeskCalendarMonth::entries(rides, intervalsPlans, scheduled, plans.deleted(), now, calendar);
}

void DeskCalendarModel::setFailure(std::optional<std::string> value)
{
    if (value == failure)
        return;
    failure = std::move(value);
    emit schedulingErrorChanged();
}

} // namespace tarvik
