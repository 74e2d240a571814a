/*
 * Lays out the month around the held date and turns a picked day back into a date with the held
 * time of day. The month shown follows from the date and the offset, while the selection and the
 * clock time come from the date itself.
 */
#include "hosting/DeskMonthPicker.h"

#include "events/DeskClubCalendar.h"

#include <utility>

namespace tarvik {

DeskMonthPicker::DeskMonthPicker(Date date_, int monthOffset_, Calendar calendar_)
    : date(date_), monthOffset(monthOffset_), calendar(std::move(calendar_))
{
}

Date DeskMonthPicker::shown() const
{
    return calendar.adding(Calendar::Unit::month, monthOffset, date).value_or(date);
}

bool DeskMonthPicker::canGoBack(Date now) const
{
    // Month starts are compared, not dates: 20 December lies after 17 December, yet both months
    // start alike and there is no way back.
    const auto shownMonth = calendar.interval(Calendar::Unit::month, shown());
    const auto thisMonth = calendar.interval(Calendar::Unit::month, now);
    if (!shownMonth || !thisMonth)
        return false;
    return shownMonth->start > thisMonth->start;
}

std::vector<DeskMonthPicker::Cell> DeskMonthPicker::cells(Date now) const
{
    // Both are cut to the start of their day to match the grid's days; a raw now of 10:30 would
    // make today count as past.
    const Date today = calendar.startOfDay(now);
    const Date selectedDay = calendar.startOfDay(date);
    std::vector<Cell> out;
    for (const auto& day : DeskClubCalendar::grid(shown(), calendar)) {
        Cell cell;
        if (day) {
            cell.day = day;
            const auto civil = calendar.civil(*day);
            cell.number = civil ? civil->day : 0;
            cell.selected = *day == selectedDay;
            cell.today = *day == today;
            cell.past = *day < today;
        }
        // Blank cells are added too, as they keep the days under their weekdays.
        out.push_back(cell);
    }
    return out;
}

std::optional<Date> DeskMonthPicker::pick(Date day) const
{
    const auto civil = calendar.civil(day);
    const auto time = calendar.clockTime(date);
    if (!civil || !time)
        return std::nullopt;
    // Building from civil fields keeps 19:00 even on a day that is 23 hours long.
    return calendar.date(civil->year, civil->month, civil->day, time->hour, time->minute);
}

} // namespace tarvik
