#include "events/DeskClubCalendar.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(DeskClubCalendarTest, TheHeaderRunsMondayToSunday)
{
    const auto symbols = DeskClubCalendar::weekdaySymbols({"S", "M", "T", "W", "T", "F", "S"});
    EXPECT_EQ(symbols, (std::array<std::string, 7> {"M", "T", "W", "T", "F", "S", "S"}));
}

TEST(DeskClubCalendarTest, TheGridLeadsWithBlanksUpToTheFirstWeekdayAndStopsAtTheLastDay)
{
    struct Case {
        const char* day; // any day of the month
        int firstWeekday;
        std::size_t blanks;
        std::size_t cells;
    };
    const Case cases[] = {
        {"2027-02-14", 2, 0, 28}, // February 2027 begins on a Monday: exactly four rows
        {"2026-03-31", 2, 6, 37}, // March 2026 begins on a Sunday
        {"2026-03-01", 1, 6, 37}, // the same whatever the calendar's own first weekday
        {"2024-02-29", 2, 3, 32}, // a leap February beginning on a Thursday
        {"2026-12-17", 2, 1, 32}, // December 2026 begins on a Tuesday
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        const Calendar calendar = Calendar::fixed(3600, c.firstWeekday);
        const auto cells = DeskClubCalendar::grid(*CalendarDay::parse(c.day, calendar), calendar);
        ASSERT_EQ(cells.size(), c.cells);
        for (std::size_t i = 0; i < c.blanks; ++i)
            EXPECT_FALSE(cells[i]) << i;
        for (std::size_t i = c.blanks; i < cells.size(); ++i) {
            ASSERT_TRUE(cells[i]) << i;
            EXPECT_EQ(calendar.civil(*cells[i])->day, static_cast<int>(i - c.blanks + 1));
            EXPECT_EQ(calendar.startOfDay(*cells[i]), *cells[i]);
        }
    }
}

TEST(DeskClubCalendarTest, AMomentTheCalendarCannotPlaceHasNoGrid)
{
    EXPECT_TRUE(DeskClubCalendar::grid(Date(std::numeric_limits<double>::infinity()), Calendar::fixed(0)).empty());
}

} // namespace
} // namespace tarvik
