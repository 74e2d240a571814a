/*
 * Pins down the built-in rides and the ramp-test rules with exact expected values. Small builders
 * make workouts from a name and a list of blocks, and the tests pass them to RampTest with a
 * schedule built from the same workout, so times can be checked in seconds from the start.
 * Ready-made entries from QuickRide and FirstRideWorkout are compared field by field and then
 * share one helper for the fields that must look alike in all of them. Tables of cases put values
 * on both sides of each limit.
 */
#include "training/FirstRideWorkout.h"
#include "training/QuickRide.h"
#include "training/RampTest.h"
#include "training/TrainingLog.h"
#include "training/WorkoutSchedule.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvik;

namespace {

using Block = WorkoutBlock;

// Nothing is validated here, so tests can build workouts that differ only in name, or only in
// blocks, and see which of the two decides a result.
Workout named(std::string name, std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = std::move(name);
    workout.blocks = std::move(blocks);
    return workout;
}

// The name matters as much as the blocks: RampTest recognises a test by it.
Workout builtInRampTest()
{
    return named("Ramp test", RampTest::blocks());
}

// Stands in for the ride state: the three fields the done cue reads.
struct RideStateStandIn {
    // Seconds into the ride, on the same clock as the time in the ramp test ending.
    double elapsed = 0;
    bool isComplete = false;
    std::optional<RampTest::Ending> rampTestEnding;
};

// Takes any built-in entry. The metrics are computed again from the entry's own workout, so an
// entry whose blocks changed after its metrics were taken fails here.
void expectCommonBuiltInFields(const CatalogWorkout& entry)
{
    EXPECT_FALSE(entry.author);
    EXPECT_FALSE(entry.workout.author);
    EXPECT_EQ(entry.visibility, WorkoutVisibility::private_);
    EXPECT_FALSE(entry.remoteId);
    EXPECT_EQ(entry.likeCount, 0);
    EXPECT_EQ(entry.startsLast24h, 0);
    EXPECT_FALSE(entry.listedType);
    EXPECT_EQ(entry.metrics, WorkoutMetrics(entry.workout));
}

} // namespace

TEST(BuiltInWorkoutsTest, RampTestBlocks)
{
    const std::vector<WorkoutBlock> blocks = RampTest::blocks();
    ASSERT_EQ(blocks.size(), 44u);
    EXPECT_EQ(blocks.front(), Block::ramp(300, 0.40, 0.50, RampKind::warmup));
    EXPECT_EQ(blocks.back(), Block::ramp(300, 0.50, 0.40, RampKind::cooldown));
    // Index 0 is the warm-up and index 43 the cool-down, so the 42 steps sit at 1 to 42. Step i
    // holds 50 + 6 * (i - 1) percent of FTP: 50% for the first, 56% for the second and 50 + 6 * 41
    // = 296% for the last.
    for (std::size_t i = 1; i <= 42; ++i) {
        const auto* step = blocks[i].as<WorkoutBlock::Steady>();
        // Stops the test at a block of another kind, since the lines below dereference the
        // pointer.
        ASSERT_TRUE(step) << i;
        EXPECT_EQ(step->duration, 60);
        EXPECT_DOUBLE_EQ(step->powerFTP, (50 + 6 * static_cast<int>(i - 1)) / 100.0);
        EXPECT_FALSE(step->cadence);
        EXPECT_TRUE(step->cues.empty());
    }
    EXPECT_DOUBLE_EQ(blocks[42].as<WorkoutBlock::Steady>()->powerFTP, 2.96);
    const Workout workout = builtInRampTest();
    // 300 s of warm-up, 42 steps of 60 s and 300 s of cool-down: 300 + 2520 + 300 = 3120.
    EXPECT_EQ(workout.totalDuration(), 3120);
    EXPECT_NO_THROW(workout.validate());
}

TEST(BuiltInWorkoutsTest, RecognisesRampTestsByName)
{
    // The blocks are the same in all cases, so the name alone decides. Both words are needed, in
    // any letter case, and other words may stand between or after them.
    const std::pair<const char*, bool> cases[] = {
        {"Ramp Test", true},
        {"my ramp fitness test", true},
        {"Ramp test", true},
        {"RAMP TEST 2", true},
        {"Ramp up", false},
        {"FTP test", false},
        {"", false},
    };
    for (const auto& [name, recognised] : cases) {
        const Workout workout = named(name, RampTest::blocks());
        EXPECT_EQ(RampTest::isRampTest(workout), recognised) << name;
        // fromWorkout has to agree with isRampTest, giving no test at all for a name that is not
        // recognised.
        EXPECT_EQ(RampTest::fromWorkout(workout, WorkoutSchedule(workout)).has_value(), recognised) << name;
    }
}

TEST(BuiltInWorkoutsTest, BuiltInTestEffortAndCooldown)
{
    const Workout workout = builtInRampTest();
    const auto test = RampTest::fromWorkout(workout, WorkoutSchedule(workout));
    ASSERT_TRUE(test);
    ASSERT_EQ(test->effort.size(), 42u);
    EXPECT_EQ(test->effort.front().start, 300);
    // The warm-up ends at 300 and the 42 steps add 2520 s, so effort ends and cool-down starts at
    // 2820.
    EXPECT_EQ(test->effort.back().end, 2820);
    EXPECT_EQ(test->cooldownStart, 2820.0);

    // Effort is half-open: 300 belongs to the first step, while 2820 already belongs to the
    // cool-down.
    const std::pair<double, bool> times[] = {{299.9, false}, {300, true}, {1500, true}, {2819.99, true}, {2820, false}, {0, false}, {3000, false}};
    for (const auto& [t, effort] : times)
        EXPECT_EQ(test->isEffort(t), effort) << t;
}

TEST(BuiltInWorkoutsTest, EffortHoldsShortSteadyStepsAndRamps)
{
    // Long steps are no test steps, so this test has no effort and no cool-down start.
    const Workout longSteps = named("Ramp test", {Block::steady(120, 0.5), Block::steady(120, 0.6),
                                                  Block::steady(120, 0.7), Block::ramp(60, 0.5, 0.4, RampKind::cooldown)});
    // The name still makes this a ramp test, so there is a result to look into. Its effort is
    // empty, and the cool-down ramp at 360 s does not count because no effort comes before it.
    const auto none = RampTest::fromWorkout(longSteps, WorkoutSchedule(longSteps));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->effort.empty());
    EXPECT_FALSE(none->cooldownStart);

    // A cool-down before the end of the effort is not the one that follows it.
    const Workout mixed = named("ramp test", {
                                                 Block::ramp(60, 0.3, 0.5, RampKind::warmup),
                                                 Block::steady(60, 0.5),
                                                 Block::ramp(60, 0.5, 0.4, RampKind::cooldown),
                                                 Block::ramp(30, 0.6, 1.0, RampKind::ramp),
                                                 Block::freeRide(30),
                                                 Block::ramp(60, 0.5, 0.4, RampKind::cooldown),
                                             });
    const auto test = RampTest::fromWorkout(mixed, WorkoutSchedule(mixed));
    ASSERT_TRUE(test);
    // Only the steady step at 60 s and the ramp at 180 s count; the warm-up, both cool-downs and
    // the free ride do not.
    ASSERT_EQ(test->effort.size(), 2u);
    EXPECT_EQ(test->effort[0].start, 60);
    EXPECT_EQ(test->effort[1].kind, ScheduleSegment::Kind::ramp);
    // The blocks start at 0, 60, 120, 180, 210 and 240. The cool-down at 120 lies before the last
    // effort, which ends at 210, so the one at 240 is taken although a free ride separates them.
    EXPECT_EQ(test->cooldownStart, 240.0);

    const Workout noCooldown = named("ramp test", {Block::steady(60, 0.5), Block::freeRide(60)});
    EXPECT_FALSE(RampTest::fromWorkout(noCooldown, WorkoutSchedule(noCooldown))->cooldownStart);
}

TEST(BuiltInWorkoutsTest, RideFTP)
{
    const Workout test = builtInRampTest();
    const Workout other = named("Sweet spot", RampTest::blocks());
    struct Case {
        const Workout* workout;
        int ftp;
        double weight;
        int expected;
    };
    // For a ramp test the expected FTP is the larger of the rider's own and twice the weight
    // rounded to a multiple of 5. 72.4 kg gives 144.8 and so 145; 71.25 gives 142.5, which rounds
    // up to 145, while 71.24 gives 142.48 and so 140. Other workouts, and weights that are NaN or
    // absurdly large, keep the rider's value.
    const Case cases[] = {
        {&test, 120, 70, 140},
        {&test, 250, 70, 250},
        {&test, 120, 72.4, 145},
        {&test, 100, 71.25, 145},
        {&test, 100, 71.24, 140},
        {&other, 120, 70, 120},
        {&test, 120, std::nan(""), 120},
        {&test, 120, 1e300, 120},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RampTest::rideFTP(*c.workout, c.ftp, c.weight), c.expected) << c.ftp << " at " << c.weight;
}

TEST(BuiltInWorkoutsTest, DoneCue)
{
    // The cue must print the last number, 262, and not the 349.3 next to it.
    const RampTest::Ending estimated {2820, FTPTestResult {FTPTestResult::Method::ramp, 349.3, 262}};
    const RampTest::Ending withoutResult {2820, std::nullopt};
    struct Case {
        const char* name;
        std::optional<RideStateStandIn> state;
        bool isSimulation;
        std::optional<std::string> cue;
    };
    const std::string estimate = "Estimated FTP: 262 W. Spin easy to cool down.";
    const std::string done = "Ramp test done. Spin easy to cool down.";
    // The effort ended at 2820 and the cue lasts less than 10 s, so 2829.9 still shows it and 2830
    // does not. A simulated ride gets the plain text even when an estimate exists.
    const Case cases[] = {
        {"no state", std::nullopt, false, std::nullopt},
        {"just ended", RideStateStandIn {2820, false, estimated}, false, estimate},
        {"9.9 s later", RideStateStandIn {2829.9, false, estimated}, false, estimate},
        {"10 s later", RideStateStandIn {2830, false, estimated}, false, std::nullopt},
        {"complete", RideStateStandIn {2821, true, estimated}, false, std::nullopt},
        {"no ending", RideStateStandIn {2821, false, std::nullopt}, false, std::nullopt},
        {"simulated", RideStateStandIn {2821, false, estimated}, true, done},
        {"no estimate", RideStateStandIn {2821, false, withoutResult}, false, done},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RampTest::doneCue(c.state ? &*c.state : nullptr, c.isSimulation), c.cue) << c.name;
}

TEST(BuiltInWorkoutsTest, FreeRide)
{
    const CatalogWorkout entry = QuickRide::freeRide();
    EXPECT_EQ(entry.id, "freeride");
    EXPECT_EQ(entry.workout.name, "Free ride");
    EXPECT_EQ(entry.workout.description, "No targets: shift gears and ride the course's hills.");
    // One block of 21600 s, which is six hours.
    EXPECT_EQ(entry.workout.blocks, (std::vector<WorkoutBlock> {Block::freeRide(21600)}));
    EXPECT_EQ(entry.workout.analyticsMode(), "free_ride");
    EXPECT_FALSE(entry.workout.powerTargetFTP());
    EXPECT_EQ(entry.metrics.duration, 21600);
    expectCommonBuiltInFields(entry);
}

TEST(BuiltInWorkoutsTest, PowerTarget)
{
    struct Case {
        int watts;
        int ftp;
        double target;
    };
    // The target is watts over FTP, kept within limits: 20 / 200 = 0.1 is raised to 0.25. An FTP
    // of zero or below counts as 1, so 100 W at -5 gives 100, and 1500 W at 0 is cut to 1000.
    const Case cases[] = {{20, 200, 0.25}, {250, 250, 1.0}, {300, 200, 1.5}, {1500, 0, 1000.0}, {100, -5, 100.0}};
    for (const Case& c : cases) {
        const CatalogWorkout entry = QuickRide::powerTarget(c.watts, c.ftp);
        EXPECT_EQ(entry.id, "powertarget");
        EXPECT_EQ(entry.workout.name, "Power target");
        EXPECT_EQ(entry.workout.description,
                  "Your trainer holds the watts. Shift harder or easier to move the target 5 W.");
        ASSERT_EQ(entry.workout.blocks.size(), 1u);
        EXPECT_EQ(entry.workout.powerTargetFTP(), c.target) << c.watts << " W at " << c.ftp;
    }
    // The sink is not tied to an object and would outlast this test, so it is cleared again below.
    // EXPECT failures do not return early, which lets that line run even when a check fails.
    TrainingLog::setSink([](const std::string&) {});
    expectCommonBuiltInFields(QuickRide::powerTarget(250, 250));
    TrainingLog::setSink({});
}

TEST(BuiltInWorkoutsTest, FirstRide)
{
    const CatalogWorkout& entry = FirstRideWorkout::catalog();
    // Both calls must return the same object, so callers may hold on to the reference.
    EXPECT_EQ(&entry, &FirstRideWorkout::catalog());
    EXPECT_EQ(entry.id, "firstride");
    EXPECT_EQ(entry.workout.name, "Easy spin");
    EXPECT_EQ(entry.workout.description, "Warm up, ride easy at 60\u201370% of your FTP, then cool down.");
    EXPECT_EQ(entry.workout.blocks,
              (std::vector<WorkoutBlock> {
                  Block::ramp(300, 0.45, 0.60, RampKind::warmup),
                  Block::repeated(2, {Block::steady(360, 0.62), Block::steady(240, 0.70)}),
                  Block::ramp(300, 0.60, 0.45, RampKind::cooldown),
              }));
    // 300 + 2 * (360 + 240) + 300 = 1800 s; the repeated block counts once per round.
    EXPECT_EQ(entry.workout.totalDuration(), 1800);
    EXPECT_EQ(entry.metrics.band, DurationBand::medium);
    expectCommonBuiltInFields(entry);
}

TEST(BuiltInWorkoutsTest, TestMethodStrings)
{
    EXPECT_EQ(toString(FTPTestResult::Method::ramp), "Ramp test");
    EXPECT_EQ(toString(FTPTestResult::Method::twentyMinute), "20-minute test");
    // Starts at the other value, so the check after parsing proves that it was written.
    FTPTestResult::Method method = FTPTestResult::Method::ramp;
    EXPECT_TRUE(parse("20-minute test", &method));
    EXPECT_EQ(method, FTPTestResult::Method::twentyMinute);
    // Only the full display text parses; a shortened name is refused.
    EXPECT_FALSE(parse("ramp", &method));
}
