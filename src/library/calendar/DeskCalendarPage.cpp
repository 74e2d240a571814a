/*
 * Keeps the calendar page's month, its visibility choice and the models that load rides, scheduled
 * workouts and connected plans. The setters signal real changes only. appeared refreshes
 * visibility, rides and the schedule, while monthChanged loads for the grid that weeks gives;
 * nothing here calls monthChanged, so whoever changes the month must.
 */
#include "library/calendar/DeskCalendarPage.h"

#include "account/sync/RideCalendar.h"
#include "library/calendar/DeskCalendarMonth.h"
#include "foundation/FailureNote.h"

#include <QPointer>

namespace tarvik {

// Members are initialised in their declared order: shown comes after cal and the clock it reads,
// and uses this->clock because the parameter has been moved from.
DeskCalendarPage::DeskCalendarPage(AppEnvironment environment, Calendar calendar, std::shared_ptr<const Clock> clock,
                                   QObject* parent)
    : QObject(parent), environment(environment), cal(std::move(calendar)), clock(std::move(clock)),
      history(std::make_unique<RideHistoryViewModel>(environment.rideHistory, environment.velmoraSync)),
      scheduled(environment), shown(cal.startOfDay(this->clock->now()))
{
    if (environment.intervalsService) {
        plannedModel = std::make_shared<PlannedWorkoutsModel>(environment.intervalsService, cal);
        for (auto changed : {&PlannedWorkoutsModel::workoutsChanged, &PlannedWorkoutsModel::catalogChanged,
                             &PlannedWorkoutsModel::errorChanged})
            connect(plannedModel.get(), changed, this, &DeskCalendarPage::plannedChanged);
    }
    // Needs plannedModel, without which the rule is false. Set directly, as nothing can be
    // connected to the signal yet.
    intervals = visibilityRule();
}

bool DeskCalendarPage::visibilityRule() const
{
    if (!plannedModel)
        return false;
    bool connected = false;
    try {
        connected = environment.intervalsRepository.isConnected();
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read the Intervals.icu connection");
        return false;
    }
    // Connection comes first: the choice is not read for a service that is not connected.
    if (!connected)
        return false;
    try {
        return environment.intervalsRepository.showWorkouts();
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read the Intervals.icu workouts choice");
        return true;
    }
}

const std::vector<PlannedWorkout>& DeskCalendarPage::plannedWorkouts() const
{
    // Returned by reference, so the empty list must outlive the call.
    static const std::vector<PlannedWorkout> none;
    return plannedModel ? plannedModel->workouts() : none;
}

const std::map<std::string, CatalogWorkout>& DeskCalendarPage::plannedCatalog() const
{
    static const std::map<std::string, CatalogWorkout> none;
    return plannedModel ? plannedModel->catalogByEventID() : none;
}

const std::optional<std::string>& DeskCalendarPage::plannedError() const
{
    static const std::optional<std::string> none;
    return plannedModel ? plannedModel->error() : none;
}

void DeskCalendarPage::setMonth(Date value)
{
    if (value == shown)
        return;
    shown = value;
    emit shownMonthChanged();
}

void DeskCalendarPage::setIntervalsVisible(bool value)
{
    if (value == intervals)
        return;
    intervals = value;
    emit intervalsVisibleChanged();
}

void DeskCalendarPage::step(int months) { setMonth(DeskCalendarMonth::step(shown, months, cal)); }

void DeskCalendarPage::appeared()
{
    setIntervalsVisible(visibilityRule());
    history->load();
    scheduled.loadScheduled();
}

std::vector<std::vector<Date>> DeskCalendarPage::weeks() const { return RideCalendar::weeks(shown, cal); }

QCoro::Task<> DeskCalendarPage::monthChanged()
{
    const auto rows = weeks();
    if (rows.empty() || rows.front().empty() || rows.back().empty())
        co_return;
    // The range comes from the grid, not the month: its first and last rows can hold days of the
    // neighbouring months.
    const Date first = rows.front().front();
    const Date last = rows.back().back();
    QPointer<RideHistoryViewModel> rides = history.get();
    // The rides and the planned workouts load side by side; the month is loaded when both are.
    auto ridesLoad = rides->loadThrough(first);
    if (intervals && plannedModel) {
        // The coroutine's own reference keeps the model alive across the wait, even if the page
        // goes.
        auto model = plannedModel;
        auto plannedLoad = model->load(first, last);
        co_await plannedLoad;
    }
    co_await ridesLoad;
}

bool DeskCalendarPage::planRevisionChanged(int revision)
{
    // Empty until a first read, which forces a load. Any difference counts, so a lower revision
    // reloads too.
    const auto& read = scheduled.today().readRevision();
    if (read && *read == revision)
        return false;
    scheduled.loadScheduled();
    return true;
}

} // namespace tarvik
