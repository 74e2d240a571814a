#pragma once

#include "events/DeskClubRide.h"
#include "events/DeskEvent.h"
#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The layout rules of a compact month calendar: its weekday header, its day cells (Monday first
// whatever the locale prefers) and the marks of its days. Pure.
namespace DeskClubCalendar {

// The marks of one day: a line per event occurrence ("18:30 Harbour Loop"), the titles of the
// rides ridden, and whether the rider goes to any of its events.
struct Day {
    std::vector<std::string> upcoming;
    std::vector<std::string> ridden;
    bool going = false;

    bool operator==(const Day&) const = default;
};

// The seven very short stand-alone weekday symbols, Monday first, from the locale's list that
// begins with Sunday.
std::array<std::string, 7> weekdaySymbols(const std::array<std::string, 7>& sundayFirst);

// The cells of the month holding `month`: an empty cell for each day before its first weekday,
// then the start of each of its days. No cells follow the last day; empty when the calendar
// cannot place the month.
std::vector<std::optional<Date>> grid(Date month, const Calendar& calendar);

// The same header in the locale of the event texts.
std::array<std::string, 7> weekdaySymbols();

// The marks of the days (1-based) of the month holding `month`: each event's occurrences in the
// month (a repeating one from its own start on) and the rides ridden. Days without marks have no
// entry; a month the calendar cannot place has none.
std::map<int, Day> days(Date month, const std::vector<DeskEvent>& upcoming, const std::vector<DeskClubRide>& recent,
                        const Calendar& calendar);

} // namespace DeskClubCalendar
} // namespace tarvik
