#pragma once

#include "account/sync/RideCalendarEntry.h"
#include "foundation/Calendar.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The training calendar from plain inputs: which plan a ride fulfilled (same day, same name
// ignoring case), which plans are ahead, which were missed, the week rows of a month and the totals
// of entries. Days are their start in the given calendar. Pure, any thread.
namespace RideCalendar {

// Day start -> that day's entries: per day, the plans in date, name and id order (a plan claims
// the first unclaimed same-named ride), then the unclaimed rides in start order. Hidden plans
// show only when a ride fulfils them.
std::map<Date, std::vector<RideCalendarEntry>> entries(const std::vector<RideSummary>& rides,
                                                       const std::vector<PlannedWorkout>& planned,
                                                       const std::set<std::string>& hiding, Date today,
                                                       const Calendar& calendar);
// The month's rows of seven day starts, from the week holding the 1st to the week holding the
// last day.
std::vector<std::vector<Date>> weeks(Date of, const Calendar& calendar);
RideCalendarWeekTotals totals(const std::vector<RideCalendarEntry>& entries);

} // namespace RideCalendar
} // namespace tarvik
