/*
 * Checks the picker in a zone with clock changes, around a fixed now, so that no result depends on
 * the day the tests run. The fixture builds dates from local wall-clock values and finds cells by
 * their day number. A last test checks the calendar functions the picker relies on, at a fixed
 * offset.
 */
#include "hosting/DeskMonthPicker.h"
#include "training/CalendarDay.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace tarvik {
namespace {

// The offset is looked up for each instant, so summer and winter time both apply. The lambda holds
// its own copy of the zone and can outlive this call.
Calendar zone(const char* name)
{
    const QTimeZone tz {QByteArray(name)};
    return Calendar([tz](std::int64_t unixSeconds) -> std::int64_t {
        return tz.offsetFromUtc(QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()));
    },
                    2);
}

class DeskMonthPickerTest : public ::testing::Test {
protected:
    // Must stay declared before `now`, whose initializer uses it: members are initialized in the
    // order of their declaration.
    Calendar calendar = zone("Europe/Berlin");
    // Thursday 17 December 2026, 10:30 in Berlin.
    Date now = *calendar.date(2026, 12, 17, 10, 30);

    // Dereferences the result directly, so it takes valid dates and times only.
    Date at(int y, int m, int d, int hour = 19, int minute = 0) const { return *calendar.date(y, m, d, hour, minute); }
    // Blank cells carry the number 0 and so never match a real day. The result refers into
    // `cells`, which the caller has to keep alive; a missing day throws and fails the test.
    static const DeskMonthPicker::Cell& cellOf(const std::vector<DeskMonthPicker::Cell>& cells, int number)
    {
        for (const auto& c : cells)
            if (c.number == number)
                return c;
        throw std::runtime_error("no such day");
    }
};

// The bound date is the 20th and now is the 17th, so the selected and the today mark have to fall
// on different cells.
TEST_F(DeskMonthPickerTest, TheCurrentMonthOffersTodayOnButNothingBefore)
{
    const DeskMonthPicker picker(at(2026, 12, 20), 0, calendar);
    EXPECT_FALSE(picker.canGoBack(now));
    const auto cells = picker.cells(now);
    ASSERT_EQ(cells.size(), 32u); // one blank: December 2026 begins on a Tuesday
    EXPECT_FALSE(cells[0].day);
    EXPECT_TRUE(cellOf(cells, 16).past);
    EXPECT_FALSE(cellOf(cells, 17).past);
    EXPECT_TRUE(cellOf(cells, 17).today);
    EXPECT_FALSE(cellOf(cells, 17).selected);
    EXPECT_TRUE(cellOf(cells, 20).selected);
    EXPECT_FALSE(cellOf(cells, 20).today);
    // The past days are the 1st to the 16th. The blank cell is not counted, since its flags stay
    // false.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& c) { return c.past; }), 16);
}

TEST_F(DeskMonthPickerTest, PagingBackStopsAtTheCurrentMonth)
{
    // A date three months ahead opens on its month; three presses back reach this month.
    const Date ahead = at(2027, 3, 9);
    EXPECT_EQ(calendar.civil(DeskMonthPicker(ahead, 0, calendar).shown())->month, 3);
    // Offsets 0, -1 and -2 show March, February and January, all after December. At -3 December
    // itself is shown and paging ends.
    for (int offset = 0; offset >= -3; --offset) {
        const DeskMonthPicker picker(ahead, offset, calendar);
        EXPECT_EQ(picker.canGoBack(now), offset > -3) << offset;
    }
    EXPECT_EQ(calendar.civil(DeskMonthPicker(ahead, -3, calendar).shown())->month, 12);
    // An earlier month than now: nothing back, every day past, the chosen day still marked.
    const DeskMonthPicker earlier(at(2026, 10, 5), 0, calendar);
    EXPECT_FALSE(earlier.canGoBack(now));
    const auto cells = earlier.cells(now);
    for (const auto& c : cells) {
        // Blank cells are skipped because they are not marked as past even in a month gone by.
        if (c.day) {
            EXPECT_TRUE(c.past) << c.number;
        }
    }
    EXPECT_TRUE(cellOf(cells, 5).selected);
    // Forward has no end.
    EXPECT_EQ(calendar.civil(DeskMonthPicker(ahead, 40, calendar).shown())->year, 2030);
}

TEST_F(DeskMonthPickerTest, APickKeepsTheHourAndMinuteAndDropsTheSeconds)
{
    // The 42 seconds make the difference visible: the picked date must come out at 19:00 sharp.
    const Date bound = at(2026, 12, 20, 19, 0).addingSeconds(42);
    const DeskMonthPicker picker(bound, 0, calendar);
    // The day is passed at midnight, so the 19:00 in the result can come from the bound date
    // alone.
    const auto picked = picker.pick(at(2026, 12, 28, 0, 0));
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, at(2026, 12, 28, 19, 0));
    // Picking the chosen day again writes the same day and time back.
    EXPECT_EQ(*picker.pick(at(2026, 12, 20, 0, 0)), at(2026, 12, 20, 19, 0));
}

TEST_F(DeskMonthPickerTest, APickAcrossAClockChangeKeepsTheWallClock)
{
    // 19:00 in winter, picked on a day of summer time: still 19:00 there.
    const DeskMonthPicker picker(at(2027, 3, 20, 19, 0), 0, calendar);
    const auto picked = picker.pick(at(2027, 3, 30, 0, 0));
    ASSERT_TRUE(picked);
    EXPECT_EQ(*calendar.clockTime(*picked), (Calendar::ClockTime {19, 0}));
    // The day is checked as well as the time, since an error in the offset near midnight could
    // shift it.
    EXPECT_EQ(CalendarDay::string(*picked, calendar), "2027-03-30");
    // The day of the change itself: midnight to 19:00 is one hour short of 19 hours.
    const auto onTheChange = picker.pick(at(2027, 3, 28, 0, 0));
    // Adding 19 hours to that day's midnight would land on 20:00 instead, so this fails if the
    // time is built by adding seconds.
    EXPECT_EQ(onTheChange->secondsSince(calendar.startOfDay(*onTheChange)), 18 * 3600.0);
}

TEST(CalendarClockTest, CivilDatesAtAWallClockTimeAndBack)
{
    // At five hours behind UTC, 23:59 on 28 February is already 04:59 on 1 March in UTC, so losing
    // the offset would show up as a wrong day.
    const Calendar calendar = Calendar::fixed(-5 * 3600);
    const auto date = calendar.date(2026, 2, 28, 23, 59);
    ASSERT_TRUE(date);
    EXPECT_EQ(*calendar.clockTime(*date), (Calendar::ClockTime {23, 59}));
    EXPECT_EQ(calendar.civil(*date)->day, 28);
    // Fields out of range must give no date instead of rolling over: 29 February in a common year,
    // months 13 and 0, 31 April, hour 24 and minute 60.
    for (const auto& bad : {std::array {2026, 2, 29, 0, 0}, std::array {2026, 13, 1, 0, 0}, std::array {2026, 4, 31, 0, 0},
                            std::array {2026, 4, 1, 24, 0}, std::array {2026, 4, 1, 0, 60}, std::array {2026, 0, 1, 0, 0}})
        EXPECT_FALSE(calendar.date(bad[0], bad[1], bad[2], bad[3], bad[4])) << bad[1] << "/" << bad[2];
    EXPECT_FALSE(calendar.clockTime(Date(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
} // namespace tarvik
