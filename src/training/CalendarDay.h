#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A calendar day as the backend and the connected services exchange it: "yyyy-MM-dd" in a given
// time zone (the calendar's), Gregorian, never through the process locale.
namespace CalendarDay {

// The day holding `date` in `calendar`, "%04d-%02d-%02d" (year 0, month 1, day 1 for a date the
// calendar cannot place).
std::string string(Date date, const Calendar& calendar);

// The start of the day written as exactly four digits, "-", two digits, "-", two digits, naming a
// real day; none for any other text.
std::optional<Date> parse(std::string_view text, const Calendar& calendar);

// A moment at `hour` o'clock local time on that civil day (the start of the day for hour 0).
std::optional<Date> at(int year, int month, int day, int hour, const Calendar& calendar);

// The UTC calendar.
const Calendar& utc();

} // namespace CalendarDay
} // namespace tarvik
