#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <optional>
#include <vector>

namespace tarvik {

// A compact month calendar for picking the day of a date that also carries a time of day. It
// never offers a past day and never pages back from the current month. Pure: the view keeps
// `monthOffset` and hands in the bound date and now.
class DeskMonthPicker {
public:
    struct Cell {
        std::optional<Date> day; // none: an empty cell before the month's first weekday
        int number = 0;          // day of the month
        bool selected = false;
        bool today = false;
        bool past = false; // before the start of today: shown grey, cannot be picked
        bool operator==(const Cell&) const = default;
    };

    DeskMonthPicker(Date date, int monthOffset, Calendar calendar);

    // `date` moved by `monthOffset` calendar months; `date` itself when that fails.
    Date shown() const;
    // "Previous month" is off while the shown month is the current one or an earlier one.
    bool canGoBack(Date now) const;
    std::vector<Cell> cells(Date now) const;
    // The picked day at the bound date's hour and minute (seconds zero); none when the calendar
    // cannot build it, and the bound date then stays.
    std::optional<Date> pick(Date day) const;

private:
    Date date;
    int monthOffset;
    Calendar calendar;
};

} // namespace tarvik
