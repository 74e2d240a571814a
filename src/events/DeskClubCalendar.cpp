/*
 * Computes the header, cells and marks of a month calendar from the Calendar passed in, keeping no
 * state. grid and days both start from the calendar's interval for the month, so their day numbers
 * agree. An unplaceable month ends either one early with an empty result.
 */
#include "events/DeskClubCalendar.h"

#include "events/DeskEventFormat.h"
#include "events/DeskTextLocale.h"

namespace tarvik::DeskClubCalendar {

std::array<std::string, 7> weekdaySymbols(const std::array<std::string, 7>& sundayFirst)
{
    std::array<std::string, 7> out;
    // Index 0 takes Sunday-first entry 1, Monday, and index 6 wraps round to entry 0, Sunday.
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
    // Weekdays run from 1 Sunday to 7 Saturday: Monday (2) gives 7 % 7 = 0 blanks, Sunday (1)
    // gives 6.
    std::vector<std::optional<Date>> cells(static_cast<std::size_t>((first->weekday + 5) % 7));
    for (int d = 1; d <= *length; ++d) {
        const auto day = calendar.adding(Calendar::Unit::day, d - 1, span->start);
        // A day that cannot be placed still takes a cell, or the later days would slide under the
        // wrong weekday.
        cells.push_back(day ? std::optional<Date>(calendar.startOfDay(*day)) : std::nullopt);
    }
    return cells;
}

std::array<std::string, 7> weekdaySymbols()
{
    const QLocale locale = DeskTextLocale::locale();
    std::array<std::string, 7> sundayFirst;
    for (int day = 0; day < 7; ++day) // Qt counts 1 Monday ... 7 Sunday
        sundayFirst[static_cast<std::size_t>(day)] = locale.standaloneDayName(day == 0 ? 7 : day, QLocale::NarrowFormat).toStdString();
    return weekdaySymbols(sundayFirst);
}

std::map<int, Day> days(Date month, const std::vector<DeskEvent>& upcoming, const std::vector<DeskClubRide>& recent,
                        const Calendar& calendar)
{
    std::map<int, Day> out;
    const auto span = calendar.interval(Calendar::Unit::month, month);
    if (!span)
        return out;
    // The end is excluded: midnight opening the next month belongs to that month.
    const auto inMonth = [&span](Date at) { return span->start <= at && at < span->end; };
    for (const DeskEvent& event : upcoming) {
        const std::vector<Date> occurrences =
            event.repeats ? event.repeats->dates(event.startsAt, span->end, calendar) : std::vector<Date> {event.startsAt};
        for (const Date at : occurrences) {
            const auto civil = inMonth(at) ? calendar.civil(at) : std::nullopt;
            if (!civil)
                continue;
            // The entry is created only once an occurrence is known to fall in the month, which
            // keeps unmarked days out of the map.
            Day& day = out[civil->day];
            day.upcoming.push_back(DeskEventFormat::time(at).toStdString() + " " + event.title);
            day.going = day.going || event.isGoing;
        }
    }
    for (const DeskClubRide& ride : recent) {
        const auto civil = inMonth(ride.date) ? calendar.civil(ride.date) : std::nullopt;
        if (civil)
            out[civil->day].ridden.push_back(ride.title);
    }
    return out;
}

} // namespace tarvik::DeskClubCalendar
