#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The layout rules of a compact month calendar: its weekday header and its day cells, Monday
// first whatever the locale prefers. Pure.
namespace DeskClubCalendar {

// The seven very short stand-alone weekday symbols, Monday first, from the locale's list that
// begins with Sunday.
std::array<std::string, 7> weekdaySymbols(const std::array<std::string, 7>& sundayFirst);

// The cells of the month holding `month`: an empty cell for each day before its first weekday,
// then the start of each of its days. No cells follow the last day; empty when the calendar
// cannot place the month.
std::vector<std::optional<Date>> grid(Date month, const Calendar& calendar);

} // namespace DeskClubCalendar
} // namespace tarvik
