/*
 * Checks the words on calendar chips and week rows against tables of cases, without a page or a
 * store. Small builders make the ride, plan and catalogue values; each case goes through the
 * text's constructor and its fields are compared with the expected ones. The case name is traced
 * so that a failure in the loop says which row it came from.
 */
#include "library/calendar/DeskCalendarChipText.h"
#include "library/calendar/DeskCalendarWeekText.h"
#include "training/CalendarDay.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

const std::string dot = " \u00B7 ";

RideSummary ride(const std::string& name, double duration, std::optional<double> tss)
{
    RideSummary summary;
    summary.id = "r1";
    summary.name = name;
    summary.duration = duration;
    summary.tss = tss;
    return summary;
}

// Leave duration or TSS empty to let the catalogue's figure be used instead.
PlannedWorkout plan(const std::string& name, std::optional<double> duration, std::optional<double> tss)
{
    return {"scheduled-1", Date::fromUnix(0), name, duration, tss};
}

CatalogWorkout catalogOf(double duration, double tss)
{
    CatalogWorkout item;
    item.id = "builtin:x";
    item.metrics.duration = duration;
    item.metrics.tss = tss;
    return item;
}

TEST(DeskCalendarChipTextTest, EachKindOfEntryHasItsTitleAndDetail)
{
    struct Case {
        const char* what;
        RideCalendarEntry entry;
        std::optional<CatalogWorkout> catalog;
        std::string title, detail;
        bool ridden, missed;
    };
    // In "plan of its own figures" the catalogue's differ, to show which was used: 3600 s gives
    // "1h 00m", where 5400 s would give "1h 30m". Without figures the catalogue fills in, 90.4
    // rounding to 90. An unknown figure drops its part and the dot, but a TSS that is not a number
    // still reads as 0.
    const Case cases[] = {
        {"ride with TSS", RideCalendarEntry::ridden(ride("Morning spin", 3720, 48.5), std::nullopt), std::nullopt,
         "Morning spin", "1h 02m" + dot + "49 TSS", true, false},
        {"ride without TSS", RideCalendarEntry::ridden(ride("Free ride", 1500, std::nullopt), std::nullopt), std::nullopt,
         "Free ride", "25m", true, false},
        // A ride uses neither its plan nor the catalogue workout.
        {"ride of a plan", RideCalendarEntry::ridden(ride("Tempo", 1800, 30), plan("Tempo", 3600, 80)),
         catalogOf(7200, 120), "Tempo", "30m" + dot + "30 TSS", true, false},
        {"plan of its own figures", RideCalendarEntry::planned(plan("Sweet spot", 3600, 62.5)), catalogOf(5400, 90),
         "Sweet spot", "1h 00m" + dot + "63 TSS", false, false},
        {"plan from the catalogue", RideCalendarEntry::planned(plan("Sweet spot", std::nullopt, std::nullopt)),
         catalogOf(5400, 90.4), "Sweet spot", "1h 30m" + dot + "90 TSS", false, false},
        {"plan with duration only", RideCalendarEntry::planned(plan("Easy", 2700, std::nullopt)), std::nullopt, "Easy",
         "45m", false, false},
        {"plan with nothing known", RideCalendarEntry::planned(plan("Mystery", std::nullopt, std::nullopt)),
         std::nullopt, "Mystery", "", false, false},
        {"plan with TSS not finite", RideCalendarEntry::planned(plan("Odd", std::nullopt, std::nan(""))), std::nullopt,
         "Odd", "0 TSS", false, false},
        // A missed plan says so and ignores the catalogue.
        {"missed", RideCalendarEntry::missed(plan("VO2 max", 3600, 80)), catalogOf(3600, 80), "VO2 max", "Missed",
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DeskCalendarChipText text(c.entry, c.catalog);
        EXPECT_EQ(text.title, c.title);
        EXPECT_EQ(text.detail, c.detail);
        EXPECT_EQ(text.isRidden, c.ridden);
        EXPECT_EQ(text.isMissed, c.missed);
    }
}

TEST(DeskCalendarChipTextTest, TSSRoundsHalvesAwayFromZero)
{
    // Rounding half to even would give 62 here, so this value tells the two roundings apart.
    EXPECT_EQ(DeskCalendarChipText::tssText(62.5), "63 TSS");
    EXPECT_EQ(DeskCalendarChipText::tssText(62.49), "62 TSS");
    // Not finite means 0, while a finite value too large is held at the integer's limit.
    EXPECT_EQ(DeskCalendarChipText::tssText(std::numeric_limits<double>::infinity()), "0 TSS");
    // Past the integers: held at their end, never an overflowing cast.
    EXPECT_EQ(DeskCalendarChipText::tssText(1e19), "9223372036854775807 TSS");
    EXPECT_EQ(DeskCalendarChipText::tssText(-1e308), "-9223372036854775808 TSS");
}

TEST(DeskCalendarWeekTextTest, BegunAndComingWeeksShowDoneOrPlanned)
{
    const Calendar calendar = Calendar::fixed(3600, 2);
    const Date monday = *CalendarDay::at(2026, 2, 9, 0, calendar); // ISO week 7
    // Only whether now has reached the week's start matters, so any time in the week would do.
    const Date midWeek = *CalendarDay::at(2026, 2, 11, 12, calendar);
    struct Case {
        const char* what;
        RideCalendarWeekTotals totals;
        Date now;
        std::string tss;
        std::optional<std::string> planned;
        std::string caption;
        std::optional<double> progress;
        std::string duration;
    };
    // Totals are done TSS, done seconds, planned TSS and planned seconds. Thus 120.4 of 150 gives
    // 120 and a share of about 0.803, and 200 of 150 is held at 1.0. With nothing planned there is
    // no share at all, unlike the 0.0 of a week that just begins. One second before Monday the
    // planned figures take over: 180.5 reads 181 and 10800 s reads "3h 00m".
    const Case cases[] = {
        {"begun, part done", {120.4, 5400, 150, 7200}, midWeek, "120", " / 150", "TSS done", 120.4 / 150, "1h 30m"},
        {"begun, more than planned", {200, 9000, 150, 7200}, midWeek, "200", " / 150", "TSS done", 1.0, "2h 30m"},
        {"begun, nothing planned", {40, 2400, 0, 0}, midWeek, "40", std::nullopt, "TSS done", std::nullopt, "40m"},
        // The week counts as begun from its first instant.
        {"begins now", {0, 0, 60, 3600}, monday, "0", " / 60", "TSS done", 0.0, "0m"},
        {"not begun", {0, 0, 180.5, 10800}, monday.addingSeconds(-1), "181", std::nullopt, "TSS plan", std::nullopt, "3h 00m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DeskCalendarWeekText text(monday, c.totals, c.now, calendar);
        EXPECT_EQ(text.title, "WEEK 7");
        EXPECT_EQ(text.tss, c.tss);
        EXPECT_EQ(text.planned, c.planned);
        EXPECT_EQ(text.caption, c.caption);
        // Asserted first, since the values below are dereferenced on the strength of both being
        // present.
        ASSERT_EQ(text.progress.has_value(), c.progress.has_value());
        if (c.progress) {
            EXPECT_NEAR(*text.progress, *c.progress, 1e-9);
        }
        EXPECT_EQ(text.duration, c.duration);
    }
}

} // namespace
} // namespace tarvik
