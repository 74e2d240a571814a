#pragma once

#include "account/sync/RideCalendarEntry.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>
#include <string>

namespace tarvik {

// The words of one week row of the calendar: its number, the TSS done against planned with the
// share done, and the time ridden; a week that has not begun shows its plan. Pure.
struct DeskCalendarWeekText {
    std::string title;
    std::string tss;
    std::optional<std::string> planned;
    std::string caption;
    std::optional<double> progress;
    std::string duration;

    DeskCalendarWeekText(Date start, const RideCalendarWeekTotals& totals, Date now, const Calendar& calendar);
};

} // namespace tarvik
