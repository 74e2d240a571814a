#include "events/DeskClockSearch.h"

namespace tarvik::DeskClockSearch {

std::optional<Date> next(Date after, std::optional<int> weekday, int hour, int minute, const Calendar& calendar)
{
    // Eight days always hold the next matching weekday, and a skipped time finds its moment
    // through `Calendar::date` (the first moment after the gap).
    for (int day = 0; day < 9; ++day) {
        const auto moved = calendar.adding(Calendar::Unit::day, day, after);
        const auto civil = moved ? calendar.civil(*moved) : std::nullopt;
        if (!civil)
            return std::nullopt;
        if (weekday && civil->weekday != *weekday)
            continue;
        const auto at = calendar.date(civil->year, civil->month, civil->day, hour, minute);
        if (at && *at > after)
            return at;
    }
    return std::nullopt;
}

} // namespace tarvik::DeskClockSearch
