#include "library/page/DeskTodayReload.h"

#include "training/CalendarDay.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

// The Today row's history reaches back to the first instant of the year before now's, in the
// calendar's own zone: the riding summary's year and the part of last year it compares with.
TEST(DeskTodayReloadTest, TheHistoryReachesBackToTheFirstDayOfLastYear)
{
    const Calendar east = Calendar::fixed(2 * 3600);
    struct Case {
        const char* name;
        Date now;
        Date reach;
    };
    const Case cases[] = {
        {"spring", *CalendarDay::at(2026, 5, 9, 6, east), *CalendarDay::at(2025, 1, 1, 0, east)},
        {"new year's morning", *CalendarDay::at(2026, 1, 1, 1, east), *CalendarDay::at(2025, 1, 1, 0, east)},
        {"new year's eve", *CalendarDay::at(2025, 12, 31, 23, east), *CalendarDay::at(2024, 1, 1, 0, east)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeskToday::historyReach(c.now, east), std::optional(c.reach));
    }
    EXPECT_FALSE(DeskToday::historyReach(Date(std::numeric_limits<double>::quiet_NaN()), east)) << "no year: no reach";
}

} // namespace
} // namespace tarvik
