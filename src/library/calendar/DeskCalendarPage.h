#pragma once

#include "app/AppEnvironment.h"
#include "foundation/Calendar.h"
#include "foundation/Clock.h"
#include "foundation/Date.h"
#include "library/calendar/DeskCalendarModel.h"
#include "library/page/PlannedWorkoutsModel.h"
#include "ride/page/qt/RideHistoryViewModel.h"
#include "training/CatalogWorkout.h"

#include <qcoro/qcorotask.h>

#include <QObject>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The calendar page's state: the month on screen, the rider's rides and scheduled workouts, and
// what each appearance and month change loads. Main thread; `month` and `intervalsVisible` tell
// of a change only when they differ.
//
// The planned workouts of a connected training calendar (Intervals.icu) are loaded for the weeks
// on screen while it is connected and its workouts are shown.
class DeskCalendarPage final : public QObject {
    Q_OBJECT

public:
    // `calendar` is the system's current one; `clock` gives today.
    DeskCalendarPage(AppEnvironment environment, Calendar calendar, std::shared_ptr<const Clock> clock,
                     QObject* parent = nullptr);

    RideHistoryViewModel& rides() { return *history; }
    const RideHistoryViewModel& rides() const { return *history; }
    DeskCalendarModel& plans() { return scheduled; }
    const DeskCalendarModel& plans() const { return scheduled; }
    const Calendar& calendar() const { return cal; }
    Date now() const { return clock->now(); }

    Date month() const { return shown; }
    void setMonth(Date value);
    bool intervalsVisible() const { return intervals; }
    void setIntervalsVisible(bool value);

    // The connected service's planned workouts, their library workouts by event id and the last
    // load failure.
    const std::vector<PlannedWorkout>& plannedWorkouts() const;
    const std::map<std::string, CatalogWorkout>& plannedCatalog() const;
    const std::optional<std::string>& plannedError() const;
    // None without the service in the rider's environment.
    PlannedWorkoutsModel* planned() const { return plannedModel.get(); }

    // `months` earlier (negative) or later; always the first instant of a month.
    void step(int months);
    // The page came on screen: visibility again, then the rides and the scheduled workouts.
    void appeared();
    // Loads the rides back to the grid's first day (and, while shown, the connected service's
    // plans of the grid); nothing for a month without rows.
    QCoro::Task<> monthChanged();
    // The scheduled workouts again when the plan revision moved past the one last read.
    bool planRevisionChanged(int revision);

    // The grid of the month on screen: rows of seven day starts.
    std::vector<std::vector<Date>> weeks() const;

signals:
    void shownMonthChanged();
    void intervalsVisibleChanged();
    // The planned workouts, their workouts or their load failure changed.
    void plannedChanged();

private:
    AppEnvironment environment;
    Calendar cal;
    std::shared_ptr<const Clock> clock;
    std::unique_ptr<RideHistoryViewModel> history;
    DeskCalendarModel scheduled;
    Date shown;
    bool intervals = false;
    std::shared_ptr<PlannedWorkoutsModel> plannedModel;

    // Connected (an unreadable flag is not) and showing its workouts (an unreadable choice is).
    bool visibilityRule() const;
};

} // namespace tarvik
