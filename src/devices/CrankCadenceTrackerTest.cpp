/*
 * Checks the cadence for pairs of readings, wrapped counters and repeats included, and that each
 * reading replaces the one before.
 */
#include "devices/CrankCadenceTracker.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvik {
namespace {

TEST(CrankCadenceTracker, CadenceFromTwoReadings)
{
    struct Case {
        const char* name;
        CrankData first;
        CrankData second;
        std::optional<double> cadence;
    };
    // In the wrap case 65535 to 1 is 2 revolutions and 65000 to 488 is 1024 ticks: 120 rpm.
    const Case cases[] = {
        {"one revolution per second", {10, 1000}, {11, 2024}, 60.0},
        {"both counters wrap", {65535, 65000}, {1, 488}, 120.0},
        {"new event time without revolutions: stopped", {10, 1000}, {10, 2024}, 0.0},
        {"revolutions without a new event time", {10, 1000}, {11, 1000}, std::nullopt},
        {"the same reading again", {10, 1000}, {10, 1000}, std::nullopt},
    };
    for (const Case& c : cases) {
        CrankCadenceTracker tracker;
        EXPECT_EQ(tracker.update(c.first), std::nullopt) << c.name;
        EXPECT_EQ(tracker.update(c.second), c.cadence) << c.name;
        EXPECT_EQ(tracker.previous, c.second) << c.name;
    }
}

TEST(CrankCadenceTracker, EveryReadingBecomesThePreviousOne)
{
    CrankCadenceTracker tracker;
    tracker.update({10, 1000});
    tracker.update({11, 1000}); // no cadence, but remembered
    // Counted from {11, 1000} this is 1 revolution in 1024 ticks; from {10, 1000} it would be 120
    // rpm.
    EXPECT_EQ(tracker.update({12, 2024}), 60.0);
}

} // namespace
} // namespace tarvik
