#pragma once

#include "account/sync/RideCalendarEntry.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"
#include "ride/recording/RideSummary.h"
#include "integrations/PlannedWorkout.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The month arithmetic and day entries of the calendar page. Pure.
namespace DeskCalendarMonth {

// The first instant of the month `months` away from the month holding `month`; the start of that
// month when the sum leaves the calendar's years; `month` itself when it lies in no month.
Date step(Date month, int months, const Calendar& calendar);

// The week-of-year number of `date`: week 1 is the first week with at least `minimumDays` days
// in the new year, so the days before it belong to the previous year's last week and the last
// days of December can be in week 1.
int weekOfYear(Date date, const Calendar& calendar, int minimumDays);
// The platform's rule: ISO weeks (four days) when weeks start on Monday, else the week of
// 1 January.
int weekOfYear(Date date, const Calendar& calendar);

// The month's entries by day start: the connected service's plans and then the rider's
// scheduled ones, each matched with the rides; plans in `hiding` show only when ridden.
std::map<Date, std::vector<RideCalendarEntry>> entries(const std::vector<RideSummary>& rides,
                                                       const std::vector<PlannedWorkout>& intervalsPlans,
                                                       const std::vector<PlannedWorkout>& scheduledPlans,
                                                       const std::set<std::string>& hiding, Date now,
                                                       const Calendar& calendar);

// The plan that decides an entry's source: the plan of a planned or missed entry, the fulfilled
// plan of a ride.
const std::optional<PlannedWorkout>& planOf(const RideCalendarEntry& entry);
// Scheduled workouts pulled from TrainingPeaks keep ids of this prefix.
bool fromTrainingPeaks(const RideCalendarEntry& entry);

} // namespace DeskCalendarMonth
} // namespace tarvik
