/*
 * Checks the workout model: its validation limits, the expansion of repeats into leaves, total
 * duration, equality and hashing, and the conversion of power targets to watts. Tests build block
 * trees through the Block factories, wrap them with workoutOf and call the method under test. Many
 * do so without validating first, which also fixes how duration, leaves and mode treat repeats of
 * zero or less.
 */
#include "training/PowerTarget.h"
#include "training/Workout.h"
#include "training/WorkoutValidationError.h"
#include "training/WorkoutVisibility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace tarvik;

namespace {

using Block = WorkoutBlock;

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = "Test";
    workout.blocks = std::move(blocks);
    return workout;
}

// Only WorkoutValidationError counts as a refusal; another exception type passes through and fails
// the test.
bool isValid(const Workout& workout)
{
    try {
        workout.validate();
        return true;
    } catch (const WorkoutValidationError&) {
        // fallback: the refusal is the answer.
        return false;
    }
}

// `levels` repeats nested inside each other around `inner`.
WorkoutBlock nested(int levels, int count, WorkoutBlock inner)
{
    // The tree holds one block more than it has levels, whatever the count is, so building it
    // stays cheap. With 2 levels and a count of 3 it stands for 3 * 3 = 9 runs of inner.
    WorkoutBlock block = std::move(inner);
    for (int i = 0; i < levels; ++i)
        block = Block::repeated(count, {std::move(block)});
    return block;
}

std::vector<WorkoutBlock> steadyBlocks(int n, double duration)
{
    // The copies share one valid target, so their number and duration decide whether a workout
    // passes.
    return std::vector<WorkoutBlock>(static_cast<std::size_t>(n), Block::steady(duration, 0.6));
}

// Ordered comparisons with NaN are false, so a check such as value < 0 || value > limit would let
// it through. The rows using it demand a check that fails for whatever is not inside the range.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(WorkoutTest, EmptyWorkoutIsAFreeRideOfNoLength)
{
    const Workout workout;
    EXPECT_NO_THROW(workout.validate());
    EXPECT_EQ(workout.totalDuration(), 0.0);
    EXPECT_TRUE(workout.leaves().empty());
    EXPECT_EQ(workout.analyticsMode(), "free_ride");
    EXPECT_FALSE(workout.powerTargetFTP());
}

TEST(WorkoutTest, AnalyticsModeLooksForAnyLeafWithATarget)
{
    struct Case {
        const char* name;
        std::vector<WorkoutBlock> blocks;
        const char* mode;
    };
    // The mode asks whether a leaf with a target would be ridden. A steady block under a repeat of
    // 0 or -3 is not, so it does not count; validation would refuse such repeats, but the mode is
    // read without it.
    const Case cases[] = {
        {"free rides only", {Block::freeRide(600), Block::repeated(2, {Block::freeRide(60)})}, "free_ride"},
        {"one steady", {Block::freeRide(600), Block::steady(60, 0.5)}, "workout"},
        {"one ramp", {Block::ramp(60, 0.5, 0.7, RampKind::cooldown)}, "workout"},
        {"steady inside a repeat", {Block::repeated(2, {Block::freeRide(10), Block::steady(10, 1)})}, "workout"},
        {"steady in a repeat of zero", {Block::repeated(0, {Block::steady(10, 1)})}, "free_ride"},
        {"steady in a negative repeat", {Block::repeated(-3, {Block::steady(10, 1)})}, "free_ride"},
        {"empty repeat", {Block::repeated(5, {})}, "free_ride"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workoutOf(c.blocks).analyticsMode(), c.mode) << c.name;
}

TEST(WorkoutTest, PowerTargetRideIsOneBareSteadyBlockOfSixHours)
{
    struct Case {
        const char* name;
        std::vector<WorkoutBlock> blocks;
        std::optional<double> target;
    };
    // The match is on the block as written, not on its expansion: a repeat of 1 around the same
    // steady block rides alike but gives no target. A cue, a cadence, a second block or one second
    // less than 21600 also rules it out.
    const Case cases[] = {
        {"bare steady", {Block::steady(21600, 0.8)}, 0.8},
        {"free ride", {Block::freeRide(21600)}, std::nullopt},
        {"with a cue", {Block::steady(21600, 0.8, std::nullopt, {{10, "Go"}})}, std::nullopt},
        {"with a cadence", {Block::steady(21600, 0.8, 90)}, std::nullopt},
        {"shorter", {Block::steady(21599, 0.8)}, std::nullopt},
        {"two blocks", {Block::steady(21600, 0.8), Block::steady(21600, 0.8)}, std::nullopt},
        {"inside a repeat", {Block::repeated(1, {Block::steady(21600, 0.8)})}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(workoutOf(c.blocks).powerTargetFTP(), c.target) << c.name;
}

TEST(WorkoutTest, ValidationLimits)
{
    const std::string bytes4096(4096, 'a');
    // Message length counts in bytes: 2048 characters of two UTF-8 bytes each fill the limit of
    // 4096, and one more byte exceeds it.
    std::string twoByteChars;
    for (int i = 0; i < 2048; ++i)
        twoByteChars += "\u00e9";
    struct Case {
        const char* name;
        std::vector<WorkoutBlock> blocks;
        bool valid;
    };
    // Many rows sit on either side of a limit, so a shifted comparison shows up. The lone six-hour
    // steady block may reach 50 x FTP, other targets 5. Repeats run from 1 to 1000, nest up to 16
    // deep and count as blocks themselves: 4095 blocks in one repeat make 4096. Duration is taken
    // after expansion, so 1000 x 60 s = 60000 passes and 1000 x 100 s = 100000 exceeds 86400.
    const Case cases[] = {
        {"power-target ride at 12 x FTP", {Block::steady(21600, 12.0)}, true},
        {"power-target ride at 50 x FTP", {Block::steady(21600, 50.0)}, true},
        {"power-target ride above 50 x FTP", {Block::steady(21600, 50.01)}, false},
        {"hour at 12 x FTP", {Block::steady(3600, 12.0)}, false},
        {"repeat of 0", {Block::repeated(0, {Block::steady(60, 0.5)})}, false},
        {"repeat of 1001", {Block::repeated(1001, {Block::steady(1, 0.5)})}, false},
        {"repeat of -1", {Block::repeated(-1, {Block::steady(1, 0.5)})}, false},
        {"1000 x 60 s", {Block::repeated(1000, {Block::steady(60, 0.5)})}, true},
        {"1000 x 100 s", {Block::repeated(1000, {Block::steady(100, 0.5)})}, false},
        {"16 nested repeats", {nested(16, 1, Block::steady(60, 0.5))}, true},
        {"17 nested repeats", {nested(17, 1, Block::steady(60, 0.5))}, false},
        {"4096 blocks", steadyBlocks(4096, 1), true},
        {"4097 blocks", steadyBlocks(4097, 1), false},
        {"4096 blocks inside a repeat", {Block::repeated(1, steadyBlocks(4095, 1))}, true},
        {"4097 blocks across levels", {Block::repeated(1, steadyBlocks(4096, 1))}, false},
        {"10000 expanded steps", {Block::repeated(1000, steadyBlocks(10, 1))}, true},
        {"10001 expanded steps", {Block::repeated(1000, steadyBlocks(10, 1)), Block::steady(1, 0.5)}, false},
        {"target 5.0", {Block::steady(60, 5.0)}, true},
        {"target 5.000001", {Block::steady(60, 5.000001)}, false},
        {"target 0", {Block::steady(60, 0.0)}, true},
        {"negative target", {Block::steady(60, -0.01)}, false},
        {"NaN target", {Block::steady(60, notANumber)}, false},
        {"infinite target", {Block::steady(60, infinity)}, false},
        {"ramp end above 5", {Block::ramp(60, 0.5, 5.5, RampKind::ramp)}, false},
        {"ramp start NaN", {Block::ramp(60, notANumber, 0.5, RampKind::warmup)}, false},
        {"cadence 250", {Block::steady(60, 0.5, 250)}, true},
        {"cadence 251", {Block::steady(60, 0.5, 251)}, false},
        {"cadence 0", {Block::ramp(60, 0.5, 0.6, RampKind::ramp, 0)}, true},
        {"negative cadence", {Block::ramp(60, 0.5, 0.6, RampKind::ramp, -1)}, false},
        {"zero duration", {Block::steady(0, 0.5)}, true},
        {"negative duration", {Block::freeRide(-1)}, false},
        {"NaN duration", {Block::freeRide(notANumber)}, false},
        {"day-long free ride", {Block::freeRide(86400)}, true},
        {"longer than a day", {Block::freeRide(86400.5)}, false},
        {"two blocks longer than a day", {Block::freeRide(50000), Block::steady(40000, 0.5)}, false},
        {"cue message of 4096 bytes", {Block::freeRide(60, {{1, bytes4096}})}, true},
        {"cue message of 4097 bytes", {Block::freeRide(60, {{1, bytes4096 + "a"}})}, false},
        {"2048 two-byte characters", {Block::freeRide(60, {{1, twoByteChars}})}, true},
        {"2048 two-byte characters and one more byte", {Block::freeRide(60, {{1, twoByteChars + "a"}})}, false},
        {"cue at 86400", {Block::steady(60, 0.5, std::nullopt, {{86400, "x"}})}, true},
        {"cue beyond a day", {Block::steady(60, 0.5, std::nullopt, {{86400.1, "x"}})}, false},
        {"negative cue offset", {Block::steady(60, 0.5, std::nullopt, {{-1, "x"}})}, false},
        {"NaN cue offset", {Block::steady(60, 0.5, std::nullopt, {{notANumber, "x"}})}, false},
        {"10000 cues once expanded",
         {Block::repeated(1000, {Block::steady(60, 0.5, std::nullopt, std::vector<WorkoutCue>(10, {1, "x"}))})},
         true},
        {"10010 cues once expanded",
         {Block::repeated(1000, {Block::steady(60, 0.5, std::nullopt, std::vector<WorkoutCue>(10, {1, "x"}))}),
          Block::freeRide(60, std::vector<WorkoutCue>(10, {1, "x"}))},
         false},
        {"10001 cues on one block", {Block::freeRide(60, std::vector<WorkoutCue>(10001, {1, "x"}))}, false},
    };
    // Steps and cues are limited to 10000 each, also after expansion: 1000 repeats of 10 cues
    // reach that, and 10 more on a free ride break it. A cue offset is checked against a day, not
    // its block, so 86400 passes on a 60-second block; WorkoutSchedule leaves such a cue out.
    for (const Case& c : cases)
        EXPECT_EQ(isValid(workoutOf(c.blocks)), c.valid) << c.name;
}

TEST(WorkoutTest, ValidationErrorHasTheRiderText)
{
    EXPECT_EQ(WorkoutValidationError().description(),
              "Workout exceeds supported limits or contains invalid values.");
    // what() returns a C string, so STREQ is needed to compare characters instead of addresses.
    EXPECT_STREQ(WorkoutValidationError().what(), "Workout exceeds supported limits or contains invalid values.");
}

// Sixteen levels of 1000 repeats would be 10^48 leaves if anything expanded the tree.
TEST(WorkoutTest, HugeRepeatTreesAreMeasuredWithoutExpanding)
{
    const Workout steady = workoutOf({nested(16, 1000, Block::steady(60, 0.5))});
    EXPECT_EQ(steady.analyticsMode(), "workout");
    // The value is 60 * 1000^16. EXPECT_DOUBLE_EQ allows a few units in the last place for
    // rounding in the multiplications.
    EXPECT_DOUBLE_EQ(steady.totalDuration(), 60e48);
    EXPECT_FALSE(steady.powerTargetFTP());
    // A depth of 16 is within the limit, so the refusal comes from the size after expansion.
    EXPECT_FALSE(isValid(steady));

    // With no target to find, the mode has to be settled for both trees without an early hit. The
    // durations add up to 60e48 + 1e48.
    const Workout free = workoutOf({nested(16, 1000, Block::freeRide(60)), nested(16, 1000, Block::freeRide(1))});
    EXPECT_EQ(free.analyticsMode(), "free_ride");
    EXPECT_DOUBLE_EQ(free.totalDuration(), 61e48);
    EXPECT_FALSE(isValid(free));
}

TEST(WorkoutTest, TotalDurationMultipliesRepeats)
{
    const Workout workout = workoutOf({
        Block::ramp(300, 0.4, 0.6, RampKind::warmup),
        Block::repeated(2, {Block::steady(60, 1.0), Block::repeated(3, {Block::freeRide(10)})}),
        Block::repeated(-2, {Block::steady(60, 1.0)}),
    });
    // This is 300 + 2 * 90 = 480; the repeat of -2 adds nothing instead of taking 120 off.
    EXPECT_DOUBLE_EQ(workout.totalDuration(), 300 + 2 * (60 + 3 * 10));
    // Summing the leaves is a second way to the same number, so the multiplied and the expanded
    // view of repeats must agree.
    double leafSum = 0;
    for (const WorkoutLeaf& leaf : workout.leaves())
        leafSum += leaf.duration;
    EXPECT_DOUBLE_EQ(leafSum, workout.totalDuration());
}

TEST(WorkoutTest, LeavesFollowRidingOrder)
{
    const Workout workout = workoutOf({
        Block::ramp(300, 0.4, 0.6, RampKind::warmup, 85, {{5, "Easy"}}),
        Block::repeated(3, {Block::steady(60, 1.1, 95, {{30, "Halfway"}})}),
        Block::ramp(120, 0.9, 0.7, RampKind::ramp),
        Block::freeRide(600, {{0, "Free"}}),
        Block::repeated(0, {Block::steady(60, 2.0)}),
        Block::ramp(300, 0.6, 0.4, RampKind::cooldown),
    });
    using Kind = ScheduleSegment::Kind;
    const WorkoutLeaf interval {60, 1.1, 1.1, Kind::steady, 95, {{30, "Halfway"}}};
    // The two powers are those at start and end, not the smaller and the larger: the ramp from 0.9
    // to 0.7 keeps that order. The three intervals keep their cue at 30, and the repeat of 0
    // leaves no leaf.
    const std::vector<WorkoutLeaf> expected {
        {300, 0.4, 0.6, Kind::warmup, 85, {{5, "Easy"}}},
        interval,
        interval,
        interval,
        {120, 0.9, 0.7, Kind::ramp, std::nullopt, {}},
        {600, std::nullopt, std::nullopt, Kind::freeRide, std::nullopt, {{0, "Free"}}},
        {300, 0.6, 0.4, Kind::cooldown, std::nullopt, {}},
    };
    EXPECT_EQ(workout.leaves(), expected);
}

TEST(WorkoutTest, NestedRepeatsExpandInnerRunsInPlace)
{
    // The durations act as tags for the order. The inner repeat finishes where it stands before 3
    // follows, and the outer one then runs 1, 2, 2, 3 again.
    const auto result = leaves({Block::repeated(
        2, {Block::steady(1, 0.1), Block::repeated(2, {Block::steady(2, 0.2)}), Block::steady(3, 0.3)})});
    std::vector<double> durations;
    for (const WorkoutLeaf& leaf : result)
        durations.push_back(leaf.duration);
    EXPECT_EQ(durations, (std::vector<double> {1, 2, 2, 3, 1, 2, 2, 3}));
}

TEST(WorkoutTest, EqualityAndHashingCoverTheWholeTree)
{
    const Workout a = workoutOf({Block::repeated(2, {Block::steady(60, 1.0, 90, {{5, "Go"}})})});
    Workout b = a;
    EXPECT_EQ(a, b);
    // Hashes are compared only for equal workouts, because unequal ones may collide.
    EXPECT_EQ(std::hash<Workout> {}(a), std::hash<Workout> {}(b));

    // Changes a message deep in the copy; the inequality below also shows that the two trees share
    // no blocks. The pointers from as() are dereferenced unchecked, so this path has to match the
    // tree built above.
    b.blocks[0].as<WorkoutBlock::Repeated>()->blocks[0].as<WorkoutBlock::Steady>()->cues[0].message = "Now";
    EXPECT_NE(a, b);
    Workout c = a;
    c.author = "Coach";
    EXPECT_NE(a, c);
    // Same payload values in another case are another block.
    EXPECT_NE(Block::freeRide(60), Block::steady(60, 0.0));
}

TEST(WorkoutTest, PowerTargetWatts)
{
    struct Case {
        double fraction;
        int ftp;
        int watts;
    };
    // The product is rounded to whole watts: 0.75 * 250 = 187.5 gives 188 and 0.002 * 250 = 0.5
    // gives 1. A result of 100000 still passes, but 400.004 * 250 = 100001 gives 0 instead of
    // being clamped, as do negative and non-finite values.
    const Case cases[] = {
        {0.5, 250, 125},
        {0.75, 250, 188},
        {0.002, 250, 1},
        {0.0, 250, 0},
        {400.0, 250, 100000},
        {400.004, 250, 0},
        {-0.1, 250, 0},
        {notANumber, 250, 0},
        {infinity, 250, 0},
        {1.0, -200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PowerTarget::watts(c.fraction, c.ftp), c.watts) << c.fraction << " x " << c.ftp;
}

TEST(WorkoutTest, EnumStrings)
{
    const std::pair<RampKind, const char*> kinds[] = {
        {RampKind::warmup, "warmup"}, {RampKind::cooldown, "cooldown"}, {RampKind::ramp, "ramp"}};
    for (const auto& [kind, text] : kinds) {
        EXPECT_EQ(toString(kind), text);
        EXPECT_EQ(parseRampKind(text), kind);
    }
    const std::pair<WorkoutVisibility, const char*> levels[] = {{WorkoutVisibility::public_, "public"},
                                                                {WorkoutVisibility::private_, "private"},
                                                                {WorkoutVisibility::link, "link"}};
    for (const auto& [level, text] : levels) {
        EXPECT_EQ(toString(level), text);
        // Starting from link means that the matches for public and private show that parse wrote
        // its result.
        WorkoutVisibility parsed = WorkoutVisibility::link;
        EXPECT_TRUE(parse(text, &parsed));
        EXPECT_EQ(parsed, level);
    }
    EXPECT_FALSE(parseRampKind("Warmup"));
    EXPECT_FALSE(parseWorkoutVisibility(""));
}
