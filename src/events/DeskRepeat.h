#pragma once

#include "foundation/Calendar.h"
#include "foundation/Date.h"

#include <array>
#include <vector>

namespace tarvik {

// How a series repeats: every so many weeks or months. Counts below 1 act as 1.
struct DeskRepeat {
    enum class Unit { week, month };
    static constexpr std::array<Unit, 2> allUnits {Unit::week, Unit::month};

    int every = 1;
    Unit unit = Unit::week;

    bool operator==(const DeskRepeat&) const = default;

    // The occurrences from `start` (itself the first) strictly before `end`. A monthly series
    // skips months too short for its day; at most 10,000 candidates are looked at.
    std::vector<Date> dates(Date start, Date end, const Calendar& calendar) const;
    // The first `count` occurrences from `start` (at least one).
    std::vector<Date> first(int count, Date start, const Calendar& calendar) const;
};

} // namespace tarvik
