/*
 * Checks the metric table against values written out a second time, so a row that is moved or
 * edited by mistake shows up as a mismatch. It covers the stored keys, the captions, and the unit,
 * tint, group and liveness of each metric. The last test covers the texts, colour slots and sizes
 * of the zone mark.
 */
#include "ride/hud/DeskRideMetric.h"
#include "ride/hud/DeskZoneMark.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeskRideMetric, KeysRoundTripAndMatchExactly)
{
    // The count and both ends tie `allCases` to the enum; the loop below then needs each key to be
    // distinct, since `parse` returns the first match.
    EXPECT_EQ(DeskRideMetrics::allCases.size(), 9u);
    EXPECT_EQ(DeskRideMetrics::allCases.front(), DeskRideMetric::heartRate);
    EXPECT_EQ(DeskRideMetrics::allCases.back(), DeskRideMetric::averageCadence);
    for (DeskRideMetric m : DeskRideMetrics::allCases)
        EXPECT_EQ(DeskRideMetrics::parse(DeskRideMetrics::rawValue(m)), m);
    // Wrong case, a space and empty text must all fail, as keys are matched exactly.
    for (const char* bad : {"HeartRate", "heart rate", ""})
        EXPECT_EQ(DeskRideMetrics::parse(bad), std::nullopt) << bad;
}

TEST(DeskRideMetric, CaptionsGroupsAndLiveness)
{
    EXPECT_EQ(DeskRideMetrics::shortTitle(DeskRideMetric::cadence), "Cadence");
    EXPECT_EQ(DeskRideMetrics::shortTitle(DeskRideMetric::energy), "Energy");
    EXPECT_EQ(DeskRideMetrics::shortTitle(DeskRideMetric::heartRate), "HR");
    EXPECT_EQ(DeskRideMetrics::group(DeskRideMetric::averageHeartRate), DeskRideMetricGroup::body);
    EXPECT_EQ(DeskRideMetrics::group(DeskRideMetric::averageCadence), DeskRideMetricGroup::body);
    EXPECT_EQ(DeskRideMetrics::group(DeskRideMetric::energy), DeskRideMetricGroup::power);
    EXPECT_EQ(DeskRideMetrics::group(DeskRideMetric::wattsPerKilo), DeskRideMetricGroup::power);
    // An average is a total of the ride and not live, although the heart rate it comes from is a
    // sensor reading.
    EXPECT_FALSE(DeskRideMetrics::isLive(DeskRideMetric::averageHeartRate));
    EXPECT_TRUE(DeskRideMetrics::isLive(DeskRideMetric::wattsPerKilo));
}

TEST(DeskRideMetric, EachCardsUnitTintGroupAndLiveness)
{
    using M = DeskRideMetric;
    using G = DeskRideMetricGroup;
    // One row per metric, in enum order. A new metric needs a row here as well, as the loop checks
    // only what is listed.
    struct Case {
        M metric;
        std::string_view unit, color;
        G group;
        bool live;
    };
    for (const auto& c : {Case {M::heartRate, "bpm", "pink", G::body, true}, Case {M::cadence, "rpm", "blue", G::body, true},
                          Case {M::wattsPerKilo, "W/kg", "orange", G::power, true},
                          Case {M::averagePower, "W", "orange", G::power, false},
                          Case {M::normalizedPower, "W", "orange", G::power, false},
                          Case {M::maxPower, "W", "orange", G::power, false}, Case {M::energy, "kJ", "orange", G::power, false},
                          Case {M::averageHeartRate, "bpm", "pink", G::body, false},
                          Case {M::averageCadence, "rpm", "blue", G::body, false}}) {
        // Printed on failure, so the message tells which metric's row is off.
        const auto name = DeskRideMetrics::rawValue(c.metric);
        EXPECT_EQ(DeskRideMetrics::unit(c.metric), c.unit) << name;
        EXPECT_EQ(DeskRideMetrics::color(c.metric), c.color) << name;
        EXPECT_EQ(DeskRideMetrics::group(c.metric), c.group) << name;
        EXPECT_EQ(DeskRideMetrics::isLive(c.metric), c.live) << name;
    }
}

TEST(DeskZoneMark, TextColourAndChipGeometry)
{
    // Without a zone the visible text is a dash, but the accessibility label is empty.
    EXPECT_EQ(DeskZoneMark::text(std::nullopt), "—");
    EXPECT_EQ(DeskZoneMark::accessibilityLabel(std::nullopt), "");
    // Zones are counted from zero inside and from one in the texts: index 0 reads "Z1" and index 2
    // reads "Zone 3".
    EXPECT_EQ(DeskZoneMark::text(0), "Z1");
    EXPECT_EQ(DeskZoneMark::accessibilityLabel(2), "Zone 3");
    // Index 7 takes colour slot 0 again, while its text goes on to "Z8".
    EXPECT_EQ(DeskZoneMark::colorSlot(7), 0);
    EXPECT_EQ(DeskZoneMark::text(7), "Z8");
    EXPECT_EQ(DeskZoneMark::colorSlot(std::nullopt), std::nullopt);
    EXPECT_EQ(DeskZoneMark::chip(13), (DeskZoneMark::ChipGeometry {7, 21, 6}));
    // Only the strip part whose index equals the current zone is fully opaque; no zone, or a
    // different one such as 9, leaves it at 0.3.
    EXPECT_EQ(DeskZoneMark::stripOpacity(3, std::nullopt), 0.3);
    EXPECT_EQ(DeskZoneMark::stripOpacity(3, 3), 1.0);
    EXPECT_EQ(DeskZoneMark::stripOpacity(4, 9), 0.3);
}

} // namespace
} // namespace tarvik
