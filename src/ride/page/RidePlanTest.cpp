/*
 * Checks how a ride's plan is rebuilt, chosen and drawn, along with the comparison cache behind
 * that choice. The two helpers build a summary with stored blocks and a one-block library workout;
 * their names, "Tempo" and "Library", show which source ridePlan() picked.
 */
#include "ride/page/RidePlan.h"

#include "ride/page/SameTargets.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideSummary withBlocks(std::vector<RidePlanBlock> blocks, std::optional<int> ftp)
{
    RideSummary s;
    s.name = "Tempo";
    s.ftp = ftp;
    s.plannedBlocks = std::move(blocks);
    return s;
}

Workout steadyWorkout(double seconds, double fraction)
{
    Workout w;
    w.name = "Library";
    w.blocks = {WorkoutBlock::steady(seconds, fraction)};
    return w;
}

TEST(RidePlanTest, RebuildsTheStoredBlocks)
{
    // At an FTP of 250, 150 W is 0.6, and 200 to 300 W is a ramp from 0.8 to 1.2. The last block
    // has no end target, so it becomes a free ride.
    const auto plan = serverPlan(withBlocks({{600, 150, 150}, {300, 200, 300}, {60, 100, std::nullopt}}, 250));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->name, "Tempo");
    ASSERT_EQ(plan->blocks.size(), 3u);
    EXPECT_EQ(plan->blocks[0], WorkoutBlock::steady(600, 0.6));
    EXPECT_EQ(plan->blocks[1], WorkoutBlock::ramp(300, 0.8, 1.2, RampKind::ramp));
    EXPECT_EQ(plan->blocks[2], WorkoutBlock::freeRide(60));
    EXPECT_FALSE(serverPlan(withBlocks({{600, 150, 150}}, std::nullopt)));
    // The only block lacks a starting target, so the end target alone does not make a plan.
    EXPECT_FALSE(serverPlan(withBlocks({{600, std::nullopt, 150}}, 250)));
    EXPECT_FALSE(serverPlan(withBlocks({}, 250)));
}

TEST(RidePlanTest, PrefersTheLibraryWorkoutWhileItAsksForTheSameWatts)
{
    auto summary = withBlocks({{600, 150, 150}}, 250);
    summary.workoutID = "remote-7";
    // The local id differs from the summary's, so the match has to come through `remoteId`.
    auto candidate = CatalogWorkout::builtIn("local-7", steadyWorkout(600, 0.602)); // 150.5 W: within 1 W
    candidate.remoteId = "remote-7";
    EXPECT_EQ(ridePlan(summary, candidate)->name, "Library");
    // The watts now agree exactly, so the extra second alone makes the rebuilt plan win.
    candidate.workout = steadyWorkout(601, 0.6); // one second longer
    EXPECT_EQ(ridePlan(summary, candidate)->name, "Tempo");
    summary.ftp.reset(); // no server plan: the matching candidate
    EXPECT_EQ(ridePlan(summary, candidate)->name, "Library");
    // With neither an id to match nor an FTP to rebuild from, both sources are gone.
    summary.workoutID.reset();
    EXPECT_FALSE(ridePlan(summary, candidate));
}

TEST(RidePlanTest, SameTargetsComparesSecondsAndCachesAtMost512)
{
    Workout freeRide;
    freeRide.blocks = {WorkoutBlock::freeRide(2)};
    EXPECT_TRUE(SameTargets::sameTargets(freeRide, freeRide, 200));
    EXPECT_FALSE(SameTargets::sameTargets(freeRide, steadyWorkout(2, 0.5), 200));
    SameTargets cache;
    // The workouts stay equal while the FTP runs from 100 to 611, so the FTP must be part of what
    // tells entries apart.
    for (int i = 0; i < 512; ++i)
        cache.check(steadyWorkout(10, 0.5), steadyWorkout(10, 0.5), 100 + i);
    EXPECT_EQ(cache.count(), 512u);
    cache.check(steadyWorkout(10, 0.5), steadyWorkout(10, 0.5), 100); // a hit changes nothing
    EXPECT_EQ(cache.count(), 512u);
    // A new entry in a full cache drops the earlier ones, leaving a count of one.
    cache.check(steadyWorkout(10, 0.5), steadyWorkout(10, 0.5), 9999);
    EXPECT_EQ(cache.count(), 1u);
}

TEST(RidePlanTest, DrawsThePlanOnlyForRidesWithoutTargets)
{
    CompletedRide ride;
    // Ten records outlast the five-second plan, so the first is drawn at 0.5 * 200 = 100 W and the
    // last has no target.
    ride.records.edit().resize(10);
    const auto plan = steadyWorkout(5, 0.5);
    const auto drawn = drawnPlan(ride, plan, 200);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->size(), 10u);
    EXPECT_EQ(drawn->front(), std::optional<int>(100));
    EXPECT_EQ(drawn->back(), std::nullopt);
    EXPECT_FALSE(drawnPlan(ride, std::nullopt, 200));
    EXPECT_FALSE(drawnPlan(ride, plan, std::nullopt));
    Workout freeRide;
    freeRide.blocks = {WorkoutBlock::freeRide(10)};
    EXPECT_FALSE(drawnPlan(ride, freeRide, 200));
    // One record with a target turns drawing off for the whole ride.
    ride.records.edit()[3].targetWatts = 150;
    EXPECT_FALSE(drawnPlan(ride, plan, 200));
}

} // namespace
} // namespace tarvik
