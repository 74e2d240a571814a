#pragma once

// Qt first: moc cannot read the standard library's <chrono> that Date.h brings unless Qt's
// headers came before it.
#include "foundation/qt/TaskHandle.h"

#include "account/sync/ScheduledWorkoutsRepository.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <qcoro/qcorotask.h>

#include <QPointer>

#include <functional>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

class RideHistoryViewModel;
class TodaysPlansModel;

namespace DeskToday {

// What the Today row reloads from: the rider's scheduled workouts and own workout ids, and the
// calendar and moment the row counts its days in.
struct ReloadSources {
    std::optional<ScheduledWorkoutsRepository> scheduled;
    std::function<std::optional<std::set<std::string>>()> ownWorkoutIDs;
    Calendar calendar = Calendar::systemLocal(2);
    Date now;
};

// The first instant of the year before the one holding `now`: how far back the riding summary's
// year and its comparison with last year reach. None when the calendar has no such year.
std::optional<Date> historyReach(Date now, const Calendar& calendar);

// Today's plans read again, the local rides and the account's newest page, then the account's
// rides back to `historyReach`. Main thread; ends early when either model is gone.
QCoro::Task<> reload(QPointer<TodaysPlansModel> plans, QPointer<RideHistoryViewModel> history, ReloadSources sources);

} // namespace DeskToday
} // namespace tarvik
