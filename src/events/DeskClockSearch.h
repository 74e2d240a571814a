#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>

namespace tarvik {

// Searching forward for a wall-clock time: the hosting defaults and the club ride templates.
namespace DeskClockSearch {

// The first moment strictly after `after` whose local time is hour:minute:00 (on the weekday,
// 1 Sunday ... 7 Saturday, when one is given): a time a clock change skips moves to the next
// existing moment, one it repeats is taken the first time. None when the calendar cannot tell.
std::optional<Date> next(Date after, std::optional<int> weekday, int hour, int minute, const Calendar& calendar);

} // namespace DeskClockSearch
} // namespace tarvik
