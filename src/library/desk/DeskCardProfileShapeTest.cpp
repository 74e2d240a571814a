// A workout card's profile laid out in its box: heights under the ceiling, the rider's zones,
// free rides as a dash, a short step still seen.
#include "library/desk/DeskCardProfileShape.h"

#include "training/TrainingZoneSet.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Replaces the bounds of a ready-made power set and leaves its other members alone, which is
// enough here because the shape reads nothing but the bounds.
TrainingZoneSet zonesAt(std::vector<int> bounds)
{
    TrainingZoneSet zones = TrainingZoneSet::power(200, Date());
    zones.upperBounds = std::move(bounds);
    return zones;
}

// The steps last 1000 seconds in a box 100 wide, so ten seconds take one unit: the steady step
// ends at 60, the ramp at 90 and the free ride at 100.
TEST(DeskCardProfileShapeTest, StepsStandUnderTheHighestTargetInTheRidersZonesAndAFreeRideIsADash)
{
    Workout workout;
    workout.blocks = {WorkoutBlock::steady(600, 0.5), WorkoutBlock::ramp(300, 0.6, 1.5, RampKind::ramp),
                      WorkoutBlock::freeRide(100)};
    const DeskCardProfileShape shape(workout, zonesAt({110, 150, 180}), 200, 100, 50);
    ASSERT_EQ(shape.pieces.size(), 3u);
    const auto& steady = shape.pieces[0];
    EXPECT_DOUBLE_EQ(steady.x0, 0);
    EXPECT_DOUBLE_EQ(steady.x1, 60);
    // The ceiling is 5 % over the ramp's 150 %: 1.575.
    EXPECT_NEAR(steady.y0, 50 - 0.5 / 1.575 * 50, 1e-9);
    EXPECT_DOUBLE_EQ(steady.y0, steady.y1);
    EXPECT_EQ(steady.zone, 0) << "100 W is under the first bound";
    EXPECT_FALSE(steady.free);
    const auto& ramp = shape.pieces[1];
    EXPECT_NEAR(ramp.y0, 50 - 0.6 / 1.575 * 50, 1e-9);
    EXPECT_NEAR(ramp.y1, 50 - 1.5 / 1.575 * 50, 1e-9);
    EXPECT_EQ(ramp.zone, 3) << "300 W at its top is past every bound";
    // The dash lies between 6 and 3 above the bottom of a box 50 high.
    EXPECT_EQ(shape.pieces[2], (DeskCardProfileShape::Piece {90, 100, 44, 47, 0, true}));
}

// One second of 3601 would be about 0.03 wide. It is widened to 0.5, which carries its right edge
// slightly past the box.
TEST(DeskCardProfileShapeTest, AnEasyWorkoutKeepsTheCeilingAtOneTwentyAndAShortStepStillShows)
{
    Workout workout;
    workout.blocks = {WorkoutBlock::steady(3600, 0.6), WorkoutBlock::steady(1, 0.01)};
    const DeskCardProfileShape shape(workout, zonesAt({110}), 0, 100, 40);
    ASSERT_EQ(shape.pieces.size(), 2u);
    EXPECT_NEAR(shape.pieces[0].y0, 40 - 0.6 / 1.2 * 40, 1e-9);
    EXPECT_EQ(shape.pieces[0].zone, 0) << "an FTP of 0 reads as 1 W";
    EXPECT_GE(shape.pieces[1].x1 - shape.pieces[1].x0, 0.5);
    // 0.01 / 1.2 is about 0.8 % of the height, below the floor.
    EXPECT_NEAR(shape.pieces[1].y0, 40 - 0.02 * 40, 1e-9) << "never flatter than 2 % of the box";

    EXPECT_TRUE(DeskCardProfileShape(Workout {}, zonesAt({110}), 200, 100, 40).pieces.empty());
    EXPECT_TRUE(DeskCardProfileShape(workout, zonesAt({110}), 200, 0, 40).pieces.empty());
}

} // namespace
} // namespace tarvik
