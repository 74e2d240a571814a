/*
 * Checks the chart's time span, marker, scrubbing, point thinning and scaling with numbers small
 * enough to follow by hand. `planned`, `openEnded` and `second` build the ride states and records;
 * the later tests pass these through `layers` and `scrub`. The record vectors are locals that
 * outlive the profile pointing at them.
 */
#include "ride/hud/DeskRideProfile.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// `ridden` equals `elapsed`, so no skipped time shortens the span.
RideState planned(double elapsed, double total)
{
    RideState s;
    s.elapsed = elapsed;
    s.ridden = elapsed;
    s.total = total;
    return s;
}

RideState openEnded(double elapsed)
{
    RideState s = planned(elapsed, 0);
    s.isOpenEnded = true;
    return s;
}

// The timestamp is offset by 5000 s from the elapsed time, so mixing up the two would show.
RideRecord second(double t, std::optional<int> watts, std::optional<int> bpm)
{
    RideRecord r;
    r.timestamp = Date(5000 + t);
    r.elapsed = t;
    r.sample.powerWatts = watts;
    r.sample.heartRateBPM = bpm;
    return r;
}

TEST(DeskRideProfile, SpanOfOpenEndedAndPlannedRides)
{
    struct Case {
        RideState state;
        double span;
    };
    // 1740 and 1741 sit on either side of the step that keeps a minute ahead. A plan of zero
    // length still spans 1 s.
    for (const auto& c : {Case {openEnded(0), 1800}, Case {openEnded(1740), 1800}, Case {openEnded(1741), 3600},
                          Case {planned(10, 2700), 2700}, Case {planned(0, 0), 1}})
        EXPECT_DOUBLE_EQ(DeskRideProfile::span(c.state), c.span) << c.state.elapsed;
}

TEST(DeskRideProfile, AccessibilityLabelAndMarkerPastTheEnd)
{
    EXPECT_EQ(DeskRideProfile::accessibilityLabel(openEnded(10)), "Power and heart rate so far");
    EXPECT_EQ(DeskRideProfile::accessibilityLabel(planned(30, 0)), "Workout power and heart rate profile, 0 percent done");
    EXPECT_EQ(DeskRideProfile::accessibilityLabel(planned(599, 1200)),
              "Workout power and heart rate profile, 49 percent done");
    EXPECT_EQ(DeskRideProfile::accessibilityLabel(planned(1300, 1200)),
              "Workout power and heart rate profile, 100 percent done");
    // Past the end the marker stays at the right edge.
    EXPECT_DOUBLE_EQ(DeskRideProfile::markerX(1300, 1200, 600), 600);
    RideMotion motion;
    motion.elapsed = RideTween {100, 101, Date(0)};
    // The tween's value at `now` wins over the state's 7 s, which counts only when the motion has
    // no tween.
    EXPECT_DOUBLE_EQ(DeskRideProfile::markerElapsed(motion, planned(7, 10), Date(0.54)), 100.5);
    EXPECT_DOUBLE_EQ(DeskRideProfile::markerElapsed({}, planned(7, 10), Date(0.54)), 7);
}

TEST(DeskRideProfile, ScrubTimeHeldToTheChart)
{
    EXPECT_DOUBLE_EQ(DeskRideProfile::scrubTime(-20, 600, 1800), 0);
    EXPECT_DOUBLE_EQ(DeskRideProfile::scrubTime(900, 600, 1800), 1800);
    EXPECT_DOUBLE_EQ(DeskRideProfile::scrubTime(300, 600, 1800), 900);
    // A width of zero is taken as 1, so x = 5 would give 500 s and is held to the total of 100.
    EXPECT_DOUBLE_EQ(DeskRideProfile::scrubTime(5, 0, 100), 100);
}

TEST(DeskRideProfile, BucketsAboutOnePointPerThreePoints)
{
    // 600 pt allow 200 points, and 10800 / 200 is 54 s. In the next case 300 / 200 is 1.5 s, which
    // is lifted to 3.
    EXPECT_DOUBLE_EQ(DeskRideProfile::bucketSeconds(600, 10800), 54);
    EXPECT_DOUBLE_EQ(DeskRideProfile::bucketSeconds(600, 300), 3);
    EXPECT_DOUBLE_EQ(DeskRideProfile::bucketSeconds(2, 100), 100);
}

TEST(DeskRideProfile, NoRecordsNoTraces)
{
    const std::vector<RideRecord> none;
    DeskRideProfile p {{}, openEnded(0), &none, 200, TrainingZoneSet::power(200, Date()), std::nullopt};
    const auto l = p.layers(600, 112);
    EXPECT_FALSE(l.plan);
    EXPECT_TRUE(l.power.empty() && l.heartRate.empty());
    EXPECT_FALSE(l.heartRateDot);
    // With an empty schedule the ceiling is expected to be 1.2 times FTP.
    EXPECT_NEAR(l.ftpLineY, 112 * (1 - 1 / 1.2), 1e-9);
    const auto dots = p.scrub(900, 600, 112);
    // The open-ended span is 1800 s, so 900 s falls in the middle, and the rule has its x even
    // without records.
    EXPECT_DOUBLE_EQ(dots.x, 300);
    EXPECT_FALSE(dots.powerY || dots.heartRateY);
}

TEST(DeskRideProfile, TracesThinnedAndScaled)
{
    std::vector<RideRecord> records;
    for (int t = 0; t < 600; ++t)
        records.push_back(second(t, 200, 150));
    records.push_back(second(601, std::nullopt, std::nullopt)); // a dropout ends both runs
    records.push_back(second(700, 400, 150));                   // one lone point: a dot, no line
    DeskRideProfile p {{}, planned(700, 1800), &records, 0, TrainingZoneSet::power(200, Date()), std::nullopt};
    const auto l = p.layers(600, 112);
    ASSERT_EQ(l.power.size(), 1u);
    // 1800 s over 200 points makes 9 s buckets. 600 / 9 is 66 in whole numbers, and the 2 leaves
    // room for partly filled buckets at the ends.
    EXPECT_LE(l.power[0].size(), 600u / 9 + 2); // 9 s buckets over the first 600 s
    for (const auto& pt : l.power[0])
        EXPECT_DOUBLE_EQ(pt.y, 0); // FTP 0 counts as 1 W: pinned to the top
    ASSERT_EQ(l.heartRate.size(), 1u);
    ASSERT_TRUE(l.heartRateDot);
    // The dot belongs to the lone reading at 700 s, not to the end of the remaining line.
    EXPECT_DOUBLE_EQ(l.heartRateDot->x, 600 * 700.0 / 1800);
}

TEST(DeskRideProfile, HeartRateOutsideTheScaleSticksToTheMargins)
{
    TrainingZoneSet zones;
    zones.names = {"1", "2", "3"};
    zones.upperBounds = {130, 160};
    zones.reference = 180;
    // 60 and 230 bpm are meant to lie below and above the scale made from these zones, so at a
    // height of 100 they must land on the margins at 92 and 8.
    std::vector<RideRecord> records {second(0, 100, 60), second(1, 100, 60), second(2, 100, 230), second(3, 100, 230)};
    DeskRideProfile p {{}, planned(3, 10), &records, 200, TrainingZoneSet::power(200, Date()), zones};
    const auto dots0 = p.scrub(0, 100, 100);
    ASSERT_TRUE(dots0.heartRateY);
    EXPECT_DOUBLE_EQ(*dots0.heartRateY, 92);
    EXPECT_DOUBLE_EQ(*p.scrub(3, 100, 100).heartRateY, 8);
    // The last record is at 3 s: a distance of 3.5 s gives no reading, while exactly 3 s still
    // does.
    EXPECT_FALSE(p.scrub(6.5, 100, 100).heartRateY); // 3.5 s from the nearest second
    EXPECT_TRUE(p.scrub(6, 100, 100).powerY);
}

} // namespace
} // namespace tarvik
