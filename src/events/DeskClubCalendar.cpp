#include "events/DeskClubCalendar.h"

namespace tarvik::DeskClubCalendar {

std::array<std::string, 7> weekdaySymbols(const std::array<std::string, 7>& sundayFirst)
{
    std::array<std::string, 7> out;
    for (std::size_t i = 0; i < 7; ++i)
        out[i] = sundayFirst[(i + 1) % 7];
    return out;
}

std::vector<std::optional<Date>> grid(Date month, const Calendar& calendar)
{
    const auto span = calendar.interval(Calendar::Unit::month, month);
    if (!span)
        return {};
    const auto first = calendar.civil(span->start);
    const auto length = calendar.days(span->start, span->end);
    if (!first || !length || *length < 28)
        return {};
    std::vector<std::optional<Date>> cells(static_cast<std::size_t>((first->weekday + 5) % 7));
    for (int d = 1; d <= *length; ++d) {
        const auto day = calendar.adding(Calendar::Unit::day, d - 1, span->start);
        cells.push_back(day ? std::optional<Date>(calendar.startOfDay(*day)) : std::nullopt);
    }
    return cells;
}

} // namespace tarvik::DeskClubCalendar
