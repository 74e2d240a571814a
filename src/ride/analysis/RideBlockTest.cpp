/*
 * Checks how a list of per-second targets is cut into steady, ramp and free blocks, and how those
 * blocks get their titles and plan names. The cases build their input mainly with add, whose
 * lengths in seconds fix where the cuts must fall, and cuts reduces the blocks to shape and span.
 * Some cases go to a single stage instead: the ramp finder, the tidying or the building of one
 * block. The last tests check planned blocks derived from records with such targets.
 */
#include "ride/analysis/RideBlock.h"

#include "ride/analysis/RideHeldTargets.h"
#include "ride/analysis/RideRamps.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tarvik {
namespace {

using Targets = std::vector<std::optional<int>>;
using Shape = RideBlock::Shape;

void add(Targets& targets, int seconds, std::optional<int> value)
{
    targets.insert(targets.end(), static_cast<std::size_t>(seconds), value);
}

// Keeps only shape and span, so a comparison of cuts says nothing of a block's number, targets or
// label; those are checked apart.
struct Cut {
    Shape shape;
    int start;
    int end;
    bool operator==(const Cut&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cut& c) { return out << toString(c.shape) << " [" << c.start << ", " << c.end << ")"; }

std::vector<Cut> cuts(const std::vector<RideBlock>& blocks)
{
    std::vector<Cut> out;
    for (const auto& b : blocks)
        out.push_back({b.shape, b.start, b.end});
    return out;
}

// 150 W held, then 1 W more every 3 s up to 250 W, then 250 W held.
Targets rampBetweenPlateaus()
{
    // The 99 stairs from 151 to 249 W take 297 s, so they fill the time from 300 to 597 s and the
    // whole list is 897 s long.
    Targets t;
    add(t, 300, 150);
    for (int w = 151; w < 250; ++w)
        add(t, 3, w);
    add(t, 300, 250);
    return t;
}

TEST(RideBlockTest, HeldTargetsAreSteadyBlocksWithTitles)
{
    Targets t;
    add(t, 300, 200);
    add(t, 300, 250);
    const auto blocks = RideBlock::blocks(t);
    EXPECT_EQ(cuts(blocks), (std::vector<Cut> {{Shape::steady, 0, 300}, {Shape::steady, 300, 600}}));
    EXPECT_EQ(blocks[0].title(), "Block 1 · 200 W");
    EXPECT_EQ(blocks[1].title(), "Block 2 · 250 W");
    // Without seconds there is no block at all, whereas seconds without a target still give one
    // free block.
    EXPECT_TRUE(RideBlock::blocks(Targets {}).empty());
    Targets none;
    add(none, 100, std::nullopt);
    EXPECT_EQ(cuts(RideBlock::blocks(none)), (std::vector<Cut> {{Shape::free, 0, 100}}));
    EXPECT_EQ(RideBlock::blocks(none)[0].title(), "Free ride");
}

TEST(RideBlockTest, OneWattStairsBetweenPlateausAreOneRamp)
{
    const auto blocks = RideBlock::blocks(rampBetweenPlateaus());
    ASSERT_EQ(blocks.size(), 3u);
    // The ramp takes about half a step (2 s) of each plateau.
    EXPECT_EQ(cuts(blocks), (std::vector<Cut> {{Shape::steady, 0, 298}, {Shape::ramp, 298, 599}, {Shape::steady, 599, 897}}));
    // The ramp reaches 2 s into each plateau, so its first and last targets are the plateau values
    // 150 and 250 W, not the outer stairs of 151 and 249 W.
    EXPECT_EQ(blocks[1].targetFromWatts, 150);
    EXPECT_EQ(blocks[1].targetToWatts, 250);
    EXPECT_EQ(blocks[1].title(), "Block 2 · 150\u2013250 W");
    EXPECT_EQ(blocks[0].title(), "Block 1 · 150 W");
}

TEST(RideBlockTest, RampsOfOneSecondStepsEndWhereTheDirectionChanges)
{
    Targets t;
    add(t, 60, 100);
    for (int i = 1; i <= 60; ++i)
        add(t, 1, 100 + 3 * i);
    for (int i = 1; i <= 30; ++i)
        add(t, 1, 280 - 3 * i);
    add(t, 60, 190);
    const auto ramps = RideRamps::find(t);
    ASSERT_EQ(ramps.size(), 2u);
    EXPECT_TRUE(ramps[0].rising);
    EXPECT_FALSE(ramps[1].rising);
    EXPECT_LE(ramps[0].range.end, ramps[1].range.start);
    EXPECT_EQ(ramps[0].range.end, 120); // the top stair at 280 W belongs to the falling ramp
}

TEST(RideBlockTest, StairsOfSixtyOneSecondsAreNoRampAndShortRampsAreSteady)
{
    const auto stairsOf = [](int length, int count) {
        Targets t;
        for (int i = 0; i < count; ++i)
            add(t, length, 200 + i);
        return t;
    };
    EXPECT_TRUE(RideRamps::find(stairsOf(61, 6)).empty());
    EXPECT_FALSE(RideRamps::find(stairsOf(60, 6)).empty());
    // One-watt stairs of 3 s: the body from the second stair to the last spans 12 s, under 15 s.
    EXPECT_TRUE(RideRamps::find(stairsOf(3, 6)).empty());
    EXPECT_EQ(cuts(RideBlock::blocks(stairsOf(3, 6))), (std::vector<Cut> {{Shape::steady, 0, 18}}));
    // A seventh stair stretches that body to 15 s, from second 3 to second 18, which is just
    // enough for a ramp.
    EXPECT_FALSE(RideRamps::find(stairsOf(3, 7)).empty());
}

TEST(RideBlockTest, ShortFragmentsAreAbsorbed)
{
    Targets t;
    add(t, 100, 200);
    add(t, 2, 260);
    add(t, 100, 200);
    const auto blocks = RideBlock::blocks(t);
    // The 2 s at 260 W go to the block before them, but the two 200 W blocks are not merged, so a
    // cut remains at 102. The median hides the odd seconds, and the first block still reads 200 W.
    EXPECT_EQ(cuts(blocks), (std::vector<Cut> {{Shape::steady, 0, 102}, {Shape::steady, 102, 202}}));
    EXPECT_EQ(blocks[0].targetFromWatts, 200);

    // A first piece of 2 s is absorbed by the next one.
    Targets first;
    add(first, 2, 400);
    add(first, 100, 200);
    EXPECT_EQ(cuts(RideBlock::blocks(first)), (std::vector<Cut> {{Shape::steady, 0, 102}}));

    // Seconds without target between held targets are a free block.
    Targets gap;
    add(gap, 60, 200);
    add(gap, 60, std::nullopt);
    add(gap, 60, 250);
    const auto free = RideBlock::blocks(gap);
    EXPECT_EQ(cuts(free), (std::vector<Cut> {{Shape::steady, 0, 60}, {Shape::free, 60, 120}, {Shape::steady, 120, 180}}));
    EXPECT_EQ(free[1].title(), "Free ride");
    EXPECT_FALSE(free[1].averageTargetWatts);
}

TEST(RideBlockTest, SteadyPieceBeforeARampJoinsItWhenShort)
{
    Targets t;
    add(t, 15, 150);
    for (int w = 151; w <= 200; ++w)
        add(t, 1, w);
    using Piece = RideBlock::Piece;
    // The pieces are written by hand to test the tidying alone; the free piece stays free although
    // the targets hold 150 W there. The 5 s steady piece is merged into the ramp, which then
    // starts at 10.
    const auto joined = RideBlock::tidy({{{0, 10}, Shape::free, false}, {{10, 15}, Shape::steady, false}, {{15, 65}, Shape::ramp, true}}, t);
    EXPECT_EQ(joined, (std::vector<Piece> {{{0, 10}, Shape::free, false}, {{10, 65}, Shape::ramp, true}}));
    Targets held;
    add(held, 30, std::nullopt);
    add(held, 15, 150);
    for (int w = 151; w <= 200; ++w)
        add(held, 1, w);
    // At 15 s the steady piece is long enough to stay, so all three pieces survive.
    const auto kept = RideBlock::tidy({{{0, 30}, Shape::free, false}, {{30, 45}, Shape::steady, false}, {{45, 95}, Shape::ramp, true}}, held);
    EXPECT_EQ(kept.size(), 3u);
}

TEST(RideBlockTest, SteadyBlockTakesTheUpperMedian)
{
    // With four values the median is the third in order, 201, not the mean of the middle two. The
    // average is 861 / 4 = 215.25, given as 215 W.
    const Targets t {200, 200, 201, 260};
    const auto b = RideBlock::block({{0, 4}, Shape::steady, false}, 1, t);
    EXPECT_EQ(b.targetFromWatts, 201);
    EXPECT_EQ(b.targetToWatts, 201);
    EXPECT_EQ(b.averageTargetWatts, 215);
}

Workout plan()
{
    // At the FTP of 200 W used below, these shares mean 100, 200 and 120 W, with planned block
    // ends at 300, 600 and 900 s.
    Workout w;
    w.name = "Three blocks";
    w.blocks = {WorkoutBlock::steady(300, 0.5), WorkoutBlock::steady(300, 1.0), WorkoutBlock::steady(300, 0.6)};
    return w;
}

TEST(RideBlockTest, BlocksAreNamedAfterAMatchingPlan)
{
    const WorkoutSchedule schedule(plan());
    ASSERT_EQ(schedule.segments.size(), 3u);
    Targets t;
    // The cuts fall at 302 and 598 s, both 2 s from the plan. The last block ends at 748 s instead
    // of 900 s and still gets its name.
    add(t, 302, 100);
    add(t, 296, 200);
    add(t, 150, 120); // stopped halfway through the third block
    const auto named = RideBlock::named(RideBlock::blocks(t), plan(), 200);
    ASSERT_EQ(named.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(named[k].planLabel, schedule.segments[k].label) << k;
    EXPECT_EQ(named[0].title(), schedule.segments[0].label);

    // A middle block ending 6 s off leaves every label absent.
    Targets off;
    add(off, 300, 100);
    add(off, 306, 200);
    add(off, 150, 120);
    for (const auto& b : RideBlock::named(RideBlock::blocks(off), plan(), 200))
        EXPECT_FALSE(b.planLabel);
    // Without a plan or an FTP the labels are cleared.
    auto labelled = named;
    // The input already carries labels, so this shows that old names are removed, not merely that
    // none are added.
    for (const auto& b : RideBlock::named(labelled, std::nullopt, 200))
        EXPECT_FALSE(b.planLabel);
    for (const auto& b : RideBlock::named(labelled, plan(), 0))
        EXPECT_FALSE(b.planLabel);
}

TEST(RideBlockTest, PlannedRampRiddenAsSteadyBlocksLeavesNoLabels)
{
    Workout w;
    // The middle segment is a planned ramp from 100 to 200 W, ridden as holds at 150 and 190 W;
    // held blocks do not match a ramp, even with the outer blocks on plan.
    w.blocks = {WorkoutBlock::steady(300, 0.5), WorkoutBlock::ramp(300, 0.5, 1.0, RampKind::ramp), WorkoutBlock::steady(300, 1.0)};
    Targets t;
    add(t, 300, 100);
    add(t, 150, 150);
    add(t, 150, 190);
    add(t, 300, 200);
    for (const auto& b : RideBlock::named(RideBlock::blocks(t), w, 200))
        EXPECT_FALSE(b.planLabel);
}

std::vector<RideRecord> recordsOf(const Targets& targets)
{
    std::vector<RideRecord> out;
    for (const auto& t : targets)
        out.push_back(test_rides::record(static_cast<int>(out.size()), {.target = t}));
    return out;
}

TEST(RideHeldTargetsTest, PlannedBlocksFromHeldTargets)
{
    using Blocks = std::vector<RidePlanBlock>;
    Targets none;
    add(none, 60, std::nullopt);
    EXPECT_FALSE(RideHeldTargets::held(recordsOf(none)));
    EXPECT_FALSE(RideHeldTargets::held({}));

    Targets one;
    add(one, 600, 200);
    EXPECT_EQ(RideHeldTargets::held(recordsOf(one)), (Blocks {{600, 200, 200}}));

    Targets twoLevels;
    add(twoLevels, 300, 200);
    add(twoLevels, 300, 201);
    // A step of 1 W is too small to cut the ride's blocks, but the planned blocks keep both levels
    // apart.
    ASSERT_EQ(RideBlock::blocks(twoLevels).size(), 1u);
    EXPECT_EQ(RideHeldTargets::held(recordsOf(twoLevels)), (Blocks {{300, 200, 200}, {300, 201, 201}}));

    Targets blip;
    add(blip, 300, 200);
    add(blip, 2, 202);
    add(blip, 300, 200);
    // The blip is absorbed and the equal levels on both sides are joined, 300 + 2 + 300 = 602 s,
    // where the ride's own blocks keep a cut after such a fragment.
    EXPECT_EQ(RideHeldTargets::held(recordsOf(blip)), (Blocks {{602, 200, 200}}));

    Targets lead;
    add(lead, 1, std::nullopt);
    add(lead, 300, 200);
    EXPECT_EQ(RideHeldTargets::held(recordsOf(lead)), (Blocks {{301, 200, 200}}));

    const auto ramp = RideHeldTargets::held(recordsOf(rampBetweenPlateaus()));
    ASSERT_TRUE(ramp);
    EXPECT_EQ((*ramp)[1], (RidePlanBlock {301, 150, 250}));
}

TEST(RideHeldTargetsTest, MoreThanFiveHundredBlocksAreNone)
{
    const auto levels = [](int count) {
        Targets t;
        // Alternating 100 and 300 W keeps neighbours from merging, and 5 s is long enough not to
        // be absorbed, so the count of levels is the count of blocks.
        for (int i = 0; i < count; ++i)
            add(t, 5, i % 2 == 0 ? 100 : 300);
        return t;
    };
    const auto fiveHundred = RideHeldTargets::held(recordsOf(levels(500)));
    ASSERT_TRUE(fiveHundred);
    EXPECT_EQ(fiveHundred->size(), 500u);
    EXPECT_FALSE(RideHeldTargets::held(recordsOf(levels(501))));
}

TEST(RideHeldTargetsTest, EqualBlocksHashEqually)
{
    const std::hash<RidePlanBlock> hash;
    EXPECT_EQ(hash({60, std::nullopt, std::nullopt}), hash({60, std::nullopt, std::nullopt}));
    EXPECT_EQ(hash({60, 200, 200}), hash({60, 200, 200}));
    // The set tells members apart by equality: a target of 0 W differs from no target, and a rise
    // from 200 to 250 W differs from the fall back.
    std::unordered_set<RidePlanBlock> set {{60, 0, 0}, {60, std::nullopt, std::nullopt}, {60, 200, 250}, {60, 250, 200}};
    EXPECT_EQ(set.size(), 4u);
}

} // namespace
} // namespace tarvik
