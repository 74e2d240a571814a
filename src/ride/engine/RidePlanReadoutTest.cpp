/*
 * Exercises the plan readout on small hand-made schedules, then the texts of RidePlanTarget and
 * the point lookup and item list of RideScrubReadout. The helpers build segments, schedules and
 * zone sets from bare numbers, mostly at FTP 200 and bias 1, so that expected watts can be worked
 * out in the head. Times on segment borders, missing powers and values at zone boundaries get
 * their own checks, because those are where a small change in a comparison shows.
 */
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideScrubReadout.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

ScheduleSegment segment(double start, double end, std::optional<double> from, std::optional<double> to,
                        std::string label = "Work", std::optional<int> cadence = std::nullopt)
{
    ScheduleSegment s;
    s.start = start;
    s.end = end;
    s.startPowerFTP = from;
    s.endPowerFTP = to;
    s.label = std::move(label);
    s.cadence = cadence;
    return s;
}

WorkoutSchedule schedule(std::vector<ScheduleSegment> segments)
{
    WorkoutSchedule s;
    // The total is read before the vector is moved from; after the move, segments would no longer
    // be usable for it.
    s.total = segments.empty() ? 0.0 : segments.back().end;
    s.segments = std::move(segments);
    return s;
}

TrainingZoneSet zones(std::vector<int> bounds)
{
    TrainingZoneSet set;
    set.upperBounds = std::move(bounds);
    // One name more than there are bounds, as the top zone has no upper bound.
    set.names.assign(set.upperBounds.size() + 1, "Z");
    return set;
}

} // namespace

TEST(RidePlanReadoutTest, TargetsInterpolateInsideTheSegment)
{
    const RidePlanReadout plan {schedule({segment(0, 60, 0.5, 1.0), segment(60, 120, 0.6, 0.6, "Rest"),
                                          segment(120, 180, std::nullopt, std::nullopt, "Free")}),
                                200, 1.0, false};
    EXPECT_EQ(plan.target(30), RidePlanTarget::watts(150));
    EXPECT_EQ(plan.targetWatts(30), 150);
    // 45 of 60 s is 0.75 of the way from 0.5 to 1.0, so 0.875 × 200 = 175 W.
    EXPECT_EQ(plan.targetWatts(45), 175);
    EXPECT_EQ(plan.targetWatts(0), 100);
    EXPECT_EQ(plan.targetWatts(60), 120); // the next segment's target
    EXPECT_EQ(plan.target(150), RidePlanTarget::freeRide());
    // A free ride is a target of its own kind but has no watt count, so target() and targetWatts()
    // differ here on purpose.
    EXPECT_FALSE(plan.targetWatts(150));
    // The schedule ends at 180 and an end time is outside its segment, so neither form finds
    // anything there.
    EXPECT_FALSE(plan.target(180));
    EXPECT_FALSE(plan.targetWatts(180));
    EXPECT_FALSE(plan.targetWatts(-1));
}

TEST(RidePlanReadoutTest, BiasMultipliesThePlannedWattsBeforeRounding)
{
    const RidePlanReadout plan {schedule({segment(0, 600, 0.9, 0.9)}), 250, 1.1, false};
    // 1.1 × 225 is just above 247.5.
    EXPECT_EQ(plan.targetWatts(10), 248);
    // text() rounds through roundedWatts() while targetWatts() rounds by itself; this pair of
    // checks keeps the two in agreement.
    EXPECT_EQ(plan.text(plan.schedule.segments[0]), "248 W");
}

TEST(RidePlanReadoutTest, ZeroLengthSegmentHoldsItsStart)
{
    EXPECT_EQ(RidePlanReadout::fraction(segment(10, 10, 0.5, 1.0), 10), 0.5);
    // A time past the end is held at the end power, not extrapolated to 1.5.
    EXPECT_EQ(RidePlanReadout::fraction(segment(0, 10, 0.5, 1.0), 20), 1.0);
    EXPECT_FALSE(RidePlanReadout::fraction(segment(0, 10, 0.5, std::nullopt), 5));
}

TEST(RidePlanReadoutTest, OpenEndedRideHasNoTargetButStillItsWatts)
{
    const RidePlanReadout plan {schedule({segment(0, 21600, 1.0, 1.0)}), 200, 1.0, true};
    // Only the open-ended flag separates the two results: the segment is found in both cases, and
    // 1.0 × 200 gives 200 W.
    EXPECT_FALSE(plan.target(100));
    EXPECT_EQ(plan.targetWatts(100), 200);
}

TEST(RidePlanReadoutTest, SegmentTextsAndZones)
{
    const RidePlanReadout plan {schedule({segment(0, 60, 0.5, 1.0)}), 200, 1.0, false};
    // text() and zone() take from the plan only FTP and bias, so the segments passed here need not
    // belong to its schedule.
    EXPECT_EQ(plan.text(segment(0, 60, 0.5, 1.0)), "100 \u2192 200 W");
    EXPECT_EQ(plan.text(segment(0, 60, std::nullopt, std::nullopt)), "Free ride");
    // Mean 150 W against bounds 110, 150, 180: 150 lies below 150.5, zone 1.
    const TrainingZoneSet set = zones({110, 150, 180});
    EXPECT_EQ(plan.zone(segment(0, 60, 0.5, 1.0), set), 1);
    EXPECT_EQ(plan.zone(segment(0, 60, 0.85, 0.85), set), 2); // 170 W
    EXPECT_EQ(plan.zone(segment(0, 60, 0.9, 0.905), set), 3); // 180.5 W: at the last boundary, the top zone
    EXPECT_EQ(plan.zone(segment(0, 60, 0.2, 0.2), set), 0);
    EXPECT_FALSE(plan.zone(segment(0, 60, std::nullopt, std::nullopt), set));
}

TEST(RidePlanReadoutTest, OutlookOfTheCurrentAndNextSegment)
{
    const RidePlanReadout plan {schedule({segment(0, 60, 0.5, 1.0, "Warm"), segment(60, 90, 1.2, 1.2, "Hard"),
                                          segment(90, 150, std::nullopt, std::nullopt, "Easy")}),
                                200, 1.0, false};
    // The struct is compared as a whole, so a field left out here must also be absent in the
    // result. The ramp's mean is 0.75 × 200 = 150 W, and the next segment lasts 90 - 60 = 30 s at
    // 1.2 × 200 = 240 W.
    RideIntervalOutlook first;
    first.segmentStart = 0;
    first.segmentEnd = 60;
    first.stepIndex = 1;
    first.stepCount = 3;
    first.zoneWatts = 150;
    first.nextLabel = "Hard";
    first.nextDuration = 30;
    first.nextTargetWatts = 240;
    first.nextZoneWatts = 240;
    first.ftp = 200;
    EXPECT_EQ(plan.outlook(12), first);

    const RideIntervalOutlook second = plan.outlook(75);
    EXPECT_EQ(second.stepIndex, 2);
    // A free ride that comes next still has its label and its duration of 150 - 90 = 60 s; just
    // the watts are missing.
    EXPECT_EQ(second.nextLabel, "Easy");
    EXPECT_FALSE(second.nextTargetWatts);
    EXPECT_FALSE(second.nextZoneWatts);
    EXPECT_EQ(second.nextDuration, 60);

    const RideIntervalOutlook last = plan.outlook(120);
    // Nothing starts at 150, so the next fields are absent. The zone watts are absent for another
    // reason: the current segment is itself a free ride.
    EXPECT_EQ(last.stepIndex, last.stepCount);
    EXPECT_FALSE(last.zoneWatts);
    EXPECT_FALSE(last.nextLabel);
    EXPECT_FALSE(last.nextDuration);
    EXPECT_FALSE(last.nextTargetWatts);

    EXPECT_EQ(plan.outlook(150), RideIntervalOutlook::none());
}

TEST(RidePlanTargetTest, Texts)
{
    EXPECT_EQ(RidePlanTarget::freeRide().text(), "Free ride");
    EXPECT_EQ(RidePlanTarget::watts(249.5).text(), "Target 250 W");
    EXPECT_EQ(RidePlanTarget::watts(249.4).text(), "Target 249 W");
}

TEST(RideScrubReadoutTest, ReadingTakesTheNearestPointWithinThreeSeconds)
{
    using P = RideScrubReadout::Point;
    EXPECT_FALSE(RideScrubReadout::reading(10, {}));
    // The points lie 6 and 4 seconds away, both too far.
    EXPECT_FALSE(RideScrubReadout::reading(10, {P {4, 1}, P {14, 2}}));
    EXPECT_EQ(RideScrubReadout::reading(10, {P {8, 1}, P {12, 2}}), 1.0); // a tie: the earlier
    // Here the later point wins, 1 s away against 2.5 s.
    EXPECT_EQ(RideScrubReadout::reading(10, {P {7.5, 1}, P {11, 2}}), 2.0);
    EXPECT_EQ(RideScrubReadout::reading(10, {P {10, 5}, P {11, 6}}), 5.0);
    // A distance of exactly 3 s still counts, on either side; 3.5 s in the last check does not.
    EXPECT_EQ(RideScrubReadout::reading(10, {P {7, 1}}), 1.0);  // before every point... after the last
    EXPECT_EQ(RideScrubReadout::reading(10, {P {13, 3}}), 3.0); // before the first
    EXPECT_FALSE(RideScrubReadout::reading(10, {P {13.5, 3}}));
}

TEST(RideScrubReadoutTest, ItemsInOrderWithTheirTints)
{
    const TrainingZoneSet set = zones({110, 150, 180});
    // 212.5 is chosen to show rounding half away from zero, giving 213. The 160 W target lies
    // above the bound 150 and below 180, which makes it zone index 2.
    const RideScrubReadout full {212.5, 141.4, RidePlanTarget::watts(160)};
    const std::vector<RideScrubReadout::Item> rows = full.items(set);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (RideScrubReadout::Item {"Power", "213 W", RideScrubReadout::Tint::power()}));
    EXPECT_EQ(rows[1], (RideScrubReadout::Item {"Heart rate", "141 bpm", RideScrubReadout::Tint::heartRate()}));
    EXPECT_EQ(rows[2], (RideScrubReadout::Item {"Target", "Target 160 W", RideScrubReadout::Tint::zone(2)}));

    // Absent power and heart rate leave no row at all, and a free ride has no watts to take a zone
    // from, so its tint is the quiet one.
    const RideScrubReadout free {std::nullopt, std::nullopt, RidePlanTarget::freeRide()};
    EXPECT_EQ(free.items(set), (std::vector<RideScrubReadout::Item> {{"Target", "Free ride", RideScrubReadout::Tint::quiet()}}));
    EXPECT_TRUE(RideScrubReadout {}.items(set).empty());
}
