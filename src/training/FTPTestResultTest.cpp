/*
 * Checks how per-second ride records become an FTP estimate: 75% of the best unbroken minute for a
 * ramp, 95% of the average over a complete 1200 s free ride for a 20-minute test. The helpers
 * build uniform rides, and the tests then alter single records or surround the effort with 1000 W,
 * so that a wrongly chosen window shows up in the expected watts. Further tests move plan windows
 * onto the ridden clock through skips, feed in a differently shaped record type and check the
 * texts made from a result.
 */
#include "training/FTPTestResult.h"
#include "training/RampTest.h"
#include "training/TrainingLog.h"
#include "training/Workout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvik;

namespace {

using Record = FTPTestResult::Record;

// An arbitrary fixed instant: the records are built as offsets from it, so the spacing between
// timestamps is what the cases vary.
const Date rideStart(760000000.0);

// Seconds `first` .. `first + count - 1` of ride time, one second of wall clock apart.
std::vector<Record> seconds(double first, int count, const std::function<std::optional<int>(int)>& power)
{
    std::vector<Record> records;
    // `power` gets the zero-based index, not the ride time. With `first` = 1, index i has elapsed
    // i + 1, which is why the lambdas below test `i + 1` against window bounds.
    for (int i = 0; i < count; ++i)
        records.push_back({rideStart.addingSeconds(first + i), first + i, power(i)});
    return records;
}

std::vector<Record> steady(double first, int count, int watts)
{
    return seconds(first, count, [watts](int) { return watts; });
}

RampTest rampOver(double start, double end)
{
    RampTest test;
    test.effort.push_back({start, end, 1.0, 1.0, "Steady", ScheduleSegment::Kind::steady, std::nullopt});
    return test;
}

Workout named(std::string name, std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = std::move(name);
    workout.blocks = std::move(blocks);
    return workout;
}

// Warm-up 600 s, the 1200 s effort from 600 to 1800, cool-down 300 s.
Workout twentyMinuteTest(std::string name = "My FTP Test", double effort = 1200)
{
    return named(std::move(name), {WorkoutBlock::steady(600, 0.6), WorkoutBlock::freeRide(effort),
                                   WorkoutBlock::steady(300, 0.5)});
}

} // namespace

TEST(FTPTestResultTest, RampEstimateFromTheBestMinute)
{
    // The window is far longer than the records, so the record count decides: 59 seconds hold no
    // full minute, while 60 give 300 * 0.75 = 225.
    const RampTest test = rampOver(0, 3000);
    EXPECT_EQ(FTPTestResult::evaluate(test, steady(1, 59, 300)), std::nullopt);
    EXPECT_EQ(FTPTestResult::evaluate(test, steady(1, 60, 300)),
              (FTPTestResult {FTPTestResult::Method::ramp, 300.0, 225}));

    struct Case {
        const char* name;
        std::function<std::optional<int>(int)> power;
        std::optional<int> watts;
    };
    // The rounded estimate has to lie within 20 to 700 W, both ends included, and halves round up.
    // The ride is exactly one minute long, so the negative reading at index 30 leaves no other
    // window to fall back on.
    const Case cases[] = {
        {"26.5 W gives 19.875, which rounds to 20", [](int i) { return 26 + i % 2; }, 20},
        {"26 W gives 19.5, which rounds up to 20", [](int) { return 26; }, 20},
        {"25 W gives 18.75 -> 19, too low", [](int) { return 25; }, std::nullopt},
        {"934 W gives 700.5 -> 701, too high", [](int) { return 934; }, std::nullopt},
        {"933 W gives 699.75 -> 700", [](int) { return 933; }, 700},
        {"negative power breaks the window", [](int i) { return i == 30 ? -1 : 300; }, std::nullopt},
        {"zero power counts", [](int) { return 0; }, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto result = FTPTestResult::evaluate(test, seconds(1, 60, c.power));
        EXPECT_EQ(result ? std::optional<int>(result->watts) : std::nullopt, c.watts) << c.name;
    }
    // The alternating 26 and 27 W average 26.5. The effort keeps that fraction; rounding applies
    // to the estimate alone.
    const auto precise = FTPTestResult::evaluate(test, seconds(1, 60, [](int i) { return 26 + i % 2; }));
    ASSERT_TRUE(precise);
    EXPECT_DOUBLE_EQ(precise->effortWatts, 26.5);
}

TEST(FTPTestResultTest, ABrokenSecondOnlyRemovesTheWindowsHoldingIt)
{
    const RampTest test = rampOver(0, 3000);
    struct Case {
        const char* name;
        std::vector<Record> records;
        std::optional<double> effort;
    };
    // 120 s: a minute at 300 W, then a minute at 200 W.
    const auto twoMinutes = [] { return seconds(1, 120, [](int i) { return i < 60 ? 300 : 200; }); };
    // Index 10 is the record at elapsed 11. The ten records before it are too few for a minute, so
    // the best window left is 11 to 70: 49 records at 300 W and 11 at 200 W.
    std::vector<Record> noPowerEarly = twoMinutes();
    noPowerEarly[10].powerWatts.reset();
    // The break lies in the second minute, so the window over indexes 0 to 59 stays whole and
    // still gives 300 W.
    std::vector<Record> noPowerLate = twoMinutes();
    noPowerLate[100].powerWatts.reset();
    std::vector<Record> paused = twoMinutes(); // ride time stands still for a second
    // Shifting the whole tail leaves one bad step: indexes 29 and 30 both read elapsed 30. No
    // window may span that step, so the best one starts at index 30 and averages 250 W.
    for (std::size_t i = 30; i < paused.size(); ++i)
        paused[i].elapsed -= 1.0;
    std::vector<Record> droppedSecond = twoMinutes();
    // Elapsed then steps from 30 to 32. The best minute starts after the hole, with 29 records
    // left at 300 W and 31 at 200 W.
    droppedSecond.erase(droppedSecond.begin() + 30);
    std::vector<Record> wallClockJump = twoMinutes();
    // Elapsed still advances by one second here; the timestamps alone break the window, with a
    // step of 1 + 1.5 = 2.5 s.
    for (std::size_t i = 30; i < wallClockJump.size(); ++i)
        wallClockJump[i].timestamp = wallClockJump[i].timestamp.addingSeconds(1.5);
    std::vector<Record> wallClockStands = twoMinutes();
    // This makes two odd steps: 0 s into index 30, then 2 s out of it. The expected 250 W needs a
    // window starting at index 30, so the 0 s step breaks a window while the 2 s step is accepted.
    wallClockStands[30].timestamp = wallClockStands[29].timestamp;
    std::vector<Record> jitter = twoMinutes();
    // Moving one record changes the steps on both sides of it: elapsed advances by 1.009 and then
    // 0.991 s, the wall clock by 1.9 and then 0.1 s. All four must pass for the minute to stay at
    // 300 W.
    jitter[30].elapsed += 0.009;
    jitter[30].timestamp = jitter[30].timestamp.addingSeconds(0.9);

    const Case cases[] = {
        {"clean", twoMinutes(), 300.0},
        // Windows without index 10 start at 11 or later and reach into the 200 W minute.
        {"no power at second 11", noPowerEarly, (49 * 300 + 11 * 200) / 60.0},
        {"no power at second 101", noPowerLate, 300.0},
        {"ride time stands still", paused, (30 * 300 + 30 * 200) / 60.0},
        {"a second is missing", droppedSecond, (29 * 300 + 31 * 200) / 60.0},
        {"wall clock jumps 2.5 s", wallClockJump, (30 * 300 + 30 * 200) / 60.0},
        {"wall clock stands still", wallClockStands, (30 * 300 + 30 * 200) / 60.0},
        {"jitter within the tolerances", jitter, 300.0},
    };
    for (const Case& c : cases) {
        const auto result = FTPTestResult::evaluate(test, c.records);
        // ASSERT stops here on a mismatch, so `c.effort` is never dereferenced while empty.
        ASSERT_EQ(result.has_value(), c.effort.has_value()) << c.name;
        if (result) {
            EXPECT_NEAR(result->effortWatts, *c.effort, 1e-9) << c.name;
        }
    }
}

TEST(FTPTestResultTest, RampCountsOnlyRecordsInsideTheEffort)
{
    // A record is stamped at the end of its second: elapsed 100 belongs before the effort.
    const RampTest test = rampOver(100, 160);
    // The 1000 W records touch the effort on both sides. If elapsed 100 were let in, the best
    // minute would be (1000 + 59 * 300) / 60, about 311.7 W, instead of exactly 300.
    std::vector<Record> records = steady(1, 100, 1000);
    const std::vector<Record> effort = steady(101, 60, 300);
    records.insert(records.end(), effort.begin(), effort.end());
    const std::vector<Record> after = steady(161, 60, 1000);
    records.insert(records.end(), after.begin(), after.end());
    EXPECT_EQ(FTPTestResult::evaluate(test, records), (FTPTestResult {FTPTestResult::Method::ramp, 300.0, 225}));
    EXPECT_EQ(FTPTestResult::evaluate(RampTest {}, records), std::nullopt);
}

TEST(FTPTestResultTest, BuiltInRampTestRide)
{
    const Workout ramp = named("Ramp Test", RampTest::blocks());
    // 1000 W in warm-up and cool-down must not count; the steps run from 300 s to 2820 s.
    const auto records = seconds(1, 3120, [](int i) { return i + 1 > 300 && i + 1 <= 2820 ? 280 : 1000; });
    EXPECT_EQ(FTPTestResult::evaluate(ramp, records, false), (FTPTestResult {FTPTestResult::Method::ramp, 280.0, 210}));
    EXPECT_EQ(FTPTestResult::evaluate(ramp, records, true), std::nullopt);
}

TEST(FTPTestResultTest, TwentyMinuteTest)
{
    const auto ride = [](int effortWatts) {
        // The 2100 records cover all three blocks; indexes 600 to 1799 are the 1200 records of the
        // effort.
        return seconds(1, 2100, [effortWatts](int i) { return i + 1 > 600 && i + 1 <= 1800 ? effortWatts : 1000; });
    };
    EXPECT_EQ(FTPTestResult::evaluate(twentyMinuteTest(), ride(250), false),
              (FTPTestResult {FTPTestResult::Method::twentyMinute, 250.0, 238})); // 237.5 rounds up
    EXPECT_EQ(FTPTestResult::evaluate(twentyMinuteTest(), ride(250), true), std::nullopt);

    struct Case {
        const char* name;
        Workout workout;
        std::vector<Record> records;
        bool estimated;
    };
    std::vector<Record> short1199 = ride(300);
    // Index 1799 is elapsed 1800, the last second of the effort, so the loss is at the edge rather
    // than in the middle.
    short1199.erase(short1199.begin() + 1799);
    std::vector<Record> lateStart = ride(300);
    lateStart[600].elapsed = 602.0; // still 1200 records, but the first is start + 2
    std::vector<Record> gap = ride(300);
    gap[1000].powerWatts.reset();
    // The name must contain both "ftp" and "test" in either case, and the free ride must last
    // exactly 1200 s. The 20 W ride is complete but gives 19 W, below the accepted range.
    const Case cases[] = {
        {"complete", twentyMinuteTest(), ride(300), true},
        {"ftp test in any case", twentyMinuteTest("weekly ftp TEST"), ride(300), true},
        {"1199 effort records", twentyMinuteTest(), short1199, false},
        {"first effort record at start + 2", twentyMinuteTest(), lateStart, false},
        {"a second without power", twentyMinuteTest(), gap, false},
        {"named FTP assessment", twentyMinuteTest("FTP assessment"), ride(300), false},
        {"named Test ride", twentyMinuteTest("Test ride"), ride(300), false},
        {"a 1200.5 s free ride is no effort", twentyMinuteTest("My FTP Test", 1200.5), ride(300), false},
        {"no free ride", named("FTP test", {WorkoutBlock::steady(1200, 1.0)}), ride(300), false},
        {"estimate too low", twentyMinuteTest(), ride(20), false},
    };
    for (const Case& c : cases) {
        const auto result = FTPTestResult::evaluate(c.workout, c.records, false);
        EXPECT_EQ(result.has_value(), c.estimated) << c.name;
        if (result && c.estimated) {
            // The cases expected to give an estimate all ride the effort at 300 W, and 300 * 0.95
            // = 285.
            EXPECT_EQ(result->watts, 285) << c.name;
        }
    }
}

TEST(FTPTestResultTest, PlanTimeReadsOnTheTimeRidden)
{
    // At 100 s ridden the plan jumped 500 s (to 600), at 300 s ridden another 50 s.
    const std::vector<PlanSkip> skips = {{100, 500}, {300, 50}};
    // The first skip covers plan time 100 to 600. The second begins at 300 + 500 = 800 and ends at
    // 850, so 830 reads as 300, and 900 reads as 900 - 550 = 350. Both edges of a skip read as the
    // moment it happened.
    const struct {
        double plan, ridden;
    } cases[] = {{0, 0}, {100, 100}, {101, 100}, {599, 100}, {600, 100}, {601, 101}, {800, 300}, {830, 300}, {850, 300}, {900, 350}};
    for (const auto& c : cases)
        EXPECT_EQ(riddenAt(c.plan, skips), c.ridden) << c.plan;
    EXPECT_EQ(riddenAt(700, {}), 700);
}

TEST(FTPTestResultTest, WindowsAfterASkipAreReadOnTheRecordsClock)
{
    // A rider who skipped 200 s of the 600 s warm-up at 100 s rides the effort from 400 s to
    // 1600 s of ride time; the cool-down after it is ridden at 1000 W.
    const auto skippedRide = [](double effortStart, double effortEnd, int effortWatts) {
        return seconds(1, 1900, [=](int i) { return i + 1 > effortStart && i + 1 <= effortEnd ? effortWatts : 1000; });
    };
    const std::vector<PlanSkip> warmUpSkip = {{100, 200}};
    const Workout ramp = named("Ramp Test", RampTest::blocks());
    struct Case {
        const char* name;
        Workout workout;
        std::vector<Record> records;
        std::vector<PlanSkip> skips;
        std::optional<FTPTestResult> expected;
    };
    // In the second case the effort starts at 600 - 200 = 400 s ridden and ends at 1800 - 260 =
    // 1540 s. That leaves 1140 ridden seconds, too few for a complete effort although the plan
    // window is 1200 s long.
    const Case cases[] = {
        {"20-minute test, skip in the warm-up", twentyMinuteTest(), skippedRide(400, 1600, 250), warmUpSkip,
         FTPTestResult {FTPTestResult::Method::twentyMinute, 250.0, 238}},
        {"20-minute test, skip inside the effort", twentyMinuteTest(), skippedRide(400, 1540, 250), {{100, 200}, {500, 60}}, std::nullopt},
        // The steps run from 300 s to 2820 s of the plan; a skip of 100 s at 50 s ridden starts
        // them at 200 s ridden, and the 1000 W warm-up before never counts.
        {"ramp test, skip in the warm-up", ramp, seconds(1, 3020, [](int i) { return i + 1 > 200 && i + 1 <= 2720 ? 280 : 1000; }), {{50, 100}}, FTPTestResult {FTPTestResult::Method::ramp, 280.0, 210}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FTPTestResult::evaluate(c.workout, c.records, false, c.skips), c.expected) << c.name;
}

TEST(FTPTestResultTest, OnlyTheFirstTwentyMinuteFreeRideCounts)
{
    // Effort 1 (0..1200) broken, effort 2 (1200..2400) complete: still no result.
    const Workout workout = named("FTP test", {WorkoutBlock::freeRide(1200), WorkoutBlock::freeRide(1200)});
    auto records = steady(1, 2400, 300);
    // Index 500 lies in the first effort. The second is whole and would give 285 W by itself, so
    // an empty result shows that it is not used as a substitute.
    records[500].powerWatts.reset();
    EXPECT_EQ(FTPTestResult::evaluate(workout, records, false), std::nullopt);
}

TEST(FTPTestResultTest, ReadsTheRideEngineRecordsAsTheyAre)
{
    // Here the power sits one level down, in `sample`, so `evaluate` has to accept a record type
    // other than `Record` without conversion.
    struct Sample {
        std::optional<int> powerWatts;
    };
    struct RideRecord {
        Date timestamp;
        double elapsed;
        Sample sample;
    };
    std::vector<RideRecord> records;
    for (const Record& r : steady(1, 60, 300))
        records.push_back({r.timestamp, r.elapsed, {r.powerWatts}});
    EXPECT_EQ(FTPTestResult::evaluate(rampOver(0, 60), records)->watts, 225);
    // These records end at 60 s, before the steps of the built-in ramp begin at 300 s, so there is
    // nothing to evaluate.
    EXPECT_EQ(FTPTestResult::evaluate(named("Ramp test", RampTest::blocks()), records, false), std::nullopt);
}

TEST(FTPTestResultTest, TitlesExplanationsAndChange)
{
    EXPECT_EQ(resultTitle(FTPTestResult::Method::ramp), "Ramp test result");
    EXPECT_EQ(resultTitle(FTPTestResult::Method::twentyMinute), "20-minute test result");

    // The effort is rounded for display, 275.5 to 276, while the FTP in the text is the stored
    // `watts`.
    EXPECT_EQ((FTPTestResult {FTPTestResult::Method::twentyMinute, 275.5, 262}).explanation(),
              "Your complete 20-minute test effort averaged 276 W. Taking 95% of that measured power gives an "
              "estimated FTP of 262 W.");
    EXPECT_EQ((FTPTestResult {FTPTestResult::Method::ramp, 349.3, 262}).explanation(),
              "Your best continuous minute during the ramp averaged 349 W. Taking 75% of that measured power gives "
              "an estimated FTP of 262 W.");

    struct Case {
        int watts;
        int current;
        const char* text;
    };
    // The percentage is taken of the current FTP, but of at least 1 W: with -5 the difference is
    // 255 W and the share 255 / 1, or 25500%. This keeps a zero or negative current value from
    // dividing by zero or flipping the sign.
    const Case cases[] = {
        {250, 250, "Matches your current FTP"},
        {262, 250, "+12 W (+4.8%)"},
        {240, 250, "-10 W (-4.0%)"},
        {251, 250, "+1 W (+0.4%)"},
        {250, 0, "+250 W (+25000.0%)"},
        {250, -5, "+255 W (+25500.0%)"},
        {20, 100000, "-99980 W (-100.0%)"},
        {250, 250001, "-249751 W (-99.9%)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((FTPTestResult {FTPTestResult::Method::ramp, 0.0, c.watts}).change(c.current), c.text)
            << c.watts << " vs " << c.current;
}
