/*
 * Checks the duration and number texts with tables of input and expected text, chosen mostly
 * around the points where rounding tips over and for negative, NaN and infinite values. Further
 * tests cover translation through the string table and the locale's decimal symbols.
 */
#include "ride/analysis/RideFormat.h"

#include "foundation/StringTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(RideFormatTest, RideClockTime)
{
    // The last case is 277777 h 46 min 40 s, exactly 1,000,000,000 s, so the clock is expected to
    // stop there for larger values.
    const std::vector<std::pair<double, std::string>> cases {
        {59.4, "0:59"},
        {59.5, "1:00"},
        {3599, "59:59"},
        {3600, "1:00:00"},
        {36000, "10:00:00"},
        {-5, "0:00"},
        {nan, "0:00"},
        {infinity, "0:00"},
        {-infinity, "0:00"},
        {1e12, "277777:46:40"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(rideClockTime(seconds), text) << seconds;
}

TEST(RideFormatTest, DurationLabelCutsRoundedSecondsToMinutes)
{
    // 3599.4 rounds to 3599 s and is cut to 59 minutes, while 3599.5 rounds to 3600 s and tips
    // into the hour form.
    const std::vector<std::pair<double, std::string>> cases {
        {0, "0m"},
        {59, "0m"},
        {119.4, "1m"},
        {119.6, "2m"},
        {3599.4, "59m"},
        {3599.5, "1h 00m"},
        {5400, "1h 30m"},
        {360000, "100h 00m"},
        {-90, "0m"},
        {nan, "0m"},
        {infinity, "0m"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(durationLabel(seconds), text) << seconds;
}

TEST(RideFormatTest, RideTimeLabelRoundsToTheNearestMinute)
{
    // The limit is the half minute: 3569 s is 59.48 minutes and stays at 59, 3570 s is 59.5 and
    // becomes a full hour.
    const std::vector<std::pair<double, std::string>> cases {
        {0, "0m"},
        {29.4, "0m"},
        {30, "1m"},
        {104, "2m"},
        {3569, "59m"},
        {3570, "1h 00m"},
        {3929, "1h 05m"},
        {-90, "0m"},
        {nan, "0m"},
        {infinity, "0m"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(rideTimeLabel(seconds), text) << seconds;
}

TEST(RideFormatTest, TotalTimeLabelRoundsMinutes)
{
    // The last input is capped at 1e15 minutes, which is 16666666666666 hours and 40 minutes.
    const std::vector<std::pair<double, std::string>> cases {
        {29, "0 min"},
        {89, "1 min"},
        {90, "2 min"},
        {3569, "59 min"},
        {3570, "1 h 00"},
        {7260, "2 h 01"},
        {-600, "0 min"},
        {nan, "0 min"},
        {1e300, "16666666666666 h 40"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(totalTimeLabel(seconds), text) << seconds;
}

TEST(RideFormatTest, StepLengthInBothStyles)
{
    // The styles differ only when whole minutes do not fit: 3870 s keeps counting minutes with
    // units (64 m 30 s) but turns into hours on the clock (1:04:30).
    struct Case {
        double seconds;
        std::string units;
        std::string clock;
    };
    const std::vector<Case> cases {
        {59.4, "59 s", "59 s"},
        {59.5, "1 min", "1 min"},
        {270, "4 m 30 s", "4:30"},
        {3870, "64 m 30 s", "1:04:30"},
        {3600, "60 min", "60 min"},
        {-3, "0 s", "0 s"},
        {nan, "0 s", "0 s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stepLength(c.seconds, StepLengthStyle::units), c.units) << c.seconds;
        EXPECT_EQ(stepLength(c.seconds, StepLengthStyle::clock), c.clock) << c.seconds;
    }
}

TEST(RideFormatTest, LabelsGoThroughTheStringTable)
{
    std::string seenComment;
    // The provider captures `seenComment` by reference and stands in for a translation.
    StringTable::setProvider([&](std::string_view key, std::string_view comment) -> std::string {
        if (key == "%lld m %lld s") {
            seenComment = comment;
            return "%lld Min. %lld Sek.";
        }
        // The minutes arrive as text, already padded, so the translation keeps the zero of "05".
        if (key == "%lldh %@m")
            return "%lld Std. %@ Min.";
        return {};
    });
    EXPECT_EQ(stepLength(270, StepLengthStyle::units), "4 Min. 30 Sek.");
    EXPECT_EQ(seenComment, "Step duration: minutes and seconds");
    EXPECT_EQ(durationLabel(3900), "1 Std. 05 Min.");
    // The provider must be removed before `seenComment` goes out of scope, and so that later tests
    // see the untranslated texts.
    StringTable::setProvider({});
}

TEST(RideFormatTest, DecimalRoundsHalvesAwayAndFollowsTheLocale)
{
    const DecimalSymbols english;
    const DecimalSymbols german {",", "-", "+"};
    const DecimalSymbols typographic {".", "\u2212", "+"};
    EXPECT_EQ(RideStat::decimal(3.14159, 1, english), "3.1");
    EXPECT_EQ(RideStat::decimal(3.14159, 1, german), "3,1");
    EXPECT_EQ(RideStat::decimal(2, 1, english), "2.0");
    // 0.25 is an exact half in binary, so this tells rounding away from zero (0.3) from rounding
    // to even (0.2).
    EXPECT_EQ(RideStat::decimal(0.25, 1, english), "0.3");
    // Rounds to zero, so the minus sign must go; -0.05 below keeps it.
    EXPECT_EQ(RideStat::decimal(-0.04, 1, english), "0.0");
    EXPECT_EQ(RideStat::decimal(-0.05, 1, english), "-0.1");
    EXPECT_EQ(RideStat::decimal(-0.05, 1, typographic), "\u22120.1");
    EXPECT_EQ(RideStat::decimal(12345.678, 2, english), "12345.68");
    EXPECT_EQ(RideStat::decimal(12345.678, 2, german), "12345,68");
    EXPECT_EQ(RideStat::decimal(nan, 2, english), "0.00");
    EXPECT_EQ(RideStat::decimal(-infinity, 1, english), "0.0");
}

} // namespace
} // namespace tarvik
