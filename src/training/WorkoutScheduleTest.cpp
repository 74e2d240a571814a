/*
 * Checks how WorkoutSchedule flattens a workout into segments and cues on one time axis, and how
 * segment() finds the one for a given time. Tests build a workout in code, construct the schedule
 * from it and compare segments, cues or the target found through targetAt. The fixture collects
 * log lines, so a test can see whether a workout was refused.
 */
#include "training/TrainingLog.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvik;

namespace {

using Block = WorkoutBlock;
using Kind = ScheduleSegment::Kind;

Workout workoutOf(std::vector<WorkoutBlock> blocks)
{
    Workout workout;
    workout.name = "Intervals";
    workout.blocks = std::move(blocks);
    return workout;
}

class WorkoutScheduleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TrainingLog::setSink([this](const std::string& line) { logLines.push_back(line); });
    }
    // Drops the lambda before the fixture it points to is gone.
    void TearDown() override { TrainingLog::setSink({}); }

    std::vector<std::string> logLines;
};

std::vector<double> cueTimes(const WorkoutSchedule& schedule)
{
    std::vector<double> times;
    for (const ScheduledCue& cue : schedule.cues)
        times.push_back(cue.time);
    return times;
}

// An empty result has two sources: no segment holds t, or the segment is a free ride without a
// target. A test that cares which one has to ask segment() itself.
std::optional<double> targetAt(const WorkoutSchedule& schedule, double t)
{
    const ScheduleSegment* segment = schedule.segment(t);
    return segment ? segment->powerFTP(t) : std::nullopt;
}

} // namespace

TEST_F(WorkoutScheduleTest, SteadyBlockBecomesOneLabelledSegment)
{
    const WorkoutSchedule schedule(workoutOf({Block::steady(300, 0.88, 90)}));
    ASSERT_EQ(schedule.segments.size(), 1u);
    EXPECT_EQ(schedule.segments[0], (ScheduleSegment {0, 300, 0.88, 0.88, "Steady 88%", Kind::steady, 90}));
    EXPECT_EQ(schedule.total, 300);
    EXPECT_TRUE(schedule.cues.empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(WorkoutScheduleTest, Labels)
{
    struct Case {
        WorkoutBlock block;
        const char* label;
    };
    // Percentages round half away from zero: 0.875 gives 87.5 and so 88, 0.005 gives 0.5 and so 1.
    // The row at 45.0 lasts 21600 seconds because only a lone steady block of that length may go
    // above 5.0.
    const Case cases[] = {
        {Block::steady(60, 0.88), "Steady 88%"},
        {Block::steady(60, 0.875), "Steady 88%"},
        {Block::steady(60, 0.005), "Steady 1%"},
        {Block::steady(60, 0.0), "Steady 0%"},
        {Block::steady(60, 1.2), "Steady 120%"},
        {Block::steady(21600, 45.0), "Steady 4500%"},
        {Block::ramp(60, 0.4, 0.6, RampKind::warmup), "Warm-up"},
        {Block::ramp(60, 0.6, 0.4, RampKind::cooldown), "Cool-down"},
        {Block::ramp(60, 0.6, 0.9, RampKind::ramp), "Ramp"},
        {Block::freeRide(60), "Free ride"},
    };
    for (const Case& c : cases) {
        const WorkoutSchedule schedule(workoutOf({c.block}));
        // ASSERT ends the test here if the schedule is empty, before segments[0] is read.
        ASSERT_EQ(schedule.segments.size(), 1u) << c.label;
        EXPECT_EQ(schedule.segments[0].label, c.label);
    }
}

TEST_F(WorkoutScheduleTest, WarmupTargetRunsLinearly)
{
    const WorkoutSchedule schedule(workoutOf({Block::ramp(600, 0.5, 0.75, RampKind::warmup)}));
    // Halfway through, the target is 0.5 + 0.25 * 300 / 600 = 0.625.
    EXPECT_DOUBLE_EQ(*targetAt(schedule, 300), 0.625);
    EXPECT_DOUBLE_EQ(*targetAt(schedule, 0), 0.5);
    // Time 600 equals the total, where the lookup returns no segment, so the end value is read
    // from the segment itself.
    EXPECT_DOUBLE_EQ(*schedule.segments[0].powerFTP(600), 0.75);
    // Outside its own span a segment holds its end values.
    EXPECT_DOUBLE_EQ(*schedule.segments[0].powerFTP(-10), 0.5);
    EXPECT_DOUBLE_EQ(*schedule.segments[0].powerFTP(900), 0.75);
}

TEST_F(WorkoutScheduleTest, TargetForEverySecondAcrossNestedRepeats)
{
    // The warm-up covers 0 to 10, the two rounds 10 to 19 and 19 to 28, the free ride 28 to 32 and
    // the cool-down 32 to 36. The zero-length block at 3.0 sits between two others to show that it
    // takes up no second.
    const WorkoutSchedule schedule(workoutOf({
        Block::ramp(10, 0.5, 0.75, RampKind::warmup),
        Block::repeated(2, {Block::steady(5, 1.0), Block::steady(0, 3.0), Block::repeated(2, {Block::steady(2, 0.6)})}),
        Block::freeRide(4),
        Block::ramp(4, 0.8, 0.4, RampKind::cooldown),
    }));
    ASSERT_EQ(schedule.total, 10 + 2 * (5 + 2 * 2) + 4 + 4);
    // What the trainer should hold at each whole second from 0 to past the end.
    std::vector<std::optional<double>> expected;
    for (int t = 0; t < 10; ++t)
        expected.push_back(0.5 + 0.025 * t);
    // Each round is 5 seconds at 1.0 and then, from the inner repeat, 2 * 2 seconds at 0.6.
    for (int round = 0; round < 2; ++round) {
        for (int t = 0; t < 5; ++t)
            expected.push_back(1.0);
        for (int t = 0; t < 4; ++t)
            expected.push_back(0.6);
    }
    for (int t = 0; t < 4; ++t)
        expected.push_back(std::nullopt);
    for (int t = 0; t < 4; ++t)
        expected.push_back(0.8 - 0.1 * t);
    expected.push_back(std::nullopt); // at total
    expected.push_back(std::nullopt); // past the end

    for (std::size_t t = 0; t < expected.size(); ++t) {
        const auto target = targetAt(schedule, static_cast<double>(t));
        // Presence is compared first, since dereferencing an empty optional is undefined.
        ASSERT_EQ(target.has_value(), expected[t].has_value()) << "t = " << t;
        if (target) {
            EXPECT_NEAR(*target, *expected[t], 1e-12) << "t = " << t;
        }
    }
    // Just before a boundary the earlier segment still holds; at it the next one starts.
    EXPECT_EQ(schedule.segment(9.999)->kind, Kind::warmup);
    EXPECT_EQ(schedule.segment(10)->kind, Kind::steady);
    EXPECT_EQ(schedule.segment(27.999)->kind, Kind::steady);
    EXPECT_EQ(schedule.segment(28)->kind, Kind::freeRide);
    EXPECT_EQ(schedule.segment(35.999)->kind, Kind::cooldown);
}

TEST_F(WorkoutScheduleTest, SegmentsAreBackToBackAndZeroLengthBlocksVanish)
{
    // A zero-length block is skipped before its cues are looked at, so the cue at offset 0 goes
    // with it. The ramp then starts at 60, where the first block ended.
    const WorkoutSchedule schedule(workoutOf({
        Block::steady(60, 0.5),
        Block::steady(0, 0.9, std::nullopt, {{0, "Never shown"}}),
        Block::freeRide(0),
        Block::ramp(30, 0.5, 1.0, RampKind::ramp),
    }));
    ASSERT_EQ(schedule.segments.size(), 2u);
    EXPECT_EQ(schedule.segments[0].end, 60);
    EXPECT_EQ(schedule.segments[1].start, 60);
    EXPECT_EQ(schedule.segments[1].end, 90);
    EXPECT_EQ(schedule.segments[1].kind, Kind::ramp);
    EXPECT_EQ(schedule.total, 90);
    EXPECT_TRUE(schedule.cues.empty());
}

TEST_F(WorkoutScheduleTest, CuesWithinTheirBlockGetAbsoluteTimes)
{
    // A cue must start before its block ends: 59.5 stays, while 60 and 90 are dropped instead of
    // running into the free ride. That ride starts at 60, so its cue at 10 lands at 70.
    const WorkoutSchedule schedule(workoutOf({
        Block::steady(60, 0.5, std::nullopt, {{0, "Start"}, {59.5, "Late"}, {60, "At the end"}, {90, "Beyond"}}),
        Block::freeRide(30, {{10, "Free"}}),
    }));
    EXPECT_EQ(schedule.cues, (std::vector<ScheduledCue> {{0, "Start"}, {59.5, "Late"}, {70, "Free"}}));
}

TEST_F(WorkoutScheduleTest, RepeatedCuesRecurInEachRepetition)
{
    const WorkoutSchedule schedule(
        workoutOf({Block::repeated(2, {Block::steady(60, 0.9, std::nullopt, {{10, "Push"}})})}));
    ASSERT_EQ(schedule.segments.size(), 2u);
    EXPECT_EQ(schedule.segments[0].start, 0);
    EXPECT_EQ(schedule.segments[0].end, 60);
    EXPECT_EQ(schedule.segments[1].start, 60);
    EXPECT_EQ(schedule.segments[1].end, 120);
    // Each repetition adds its own start, 0 or 60, to the offset 10.
    EXPECT_EQ(cueTimes(schedule), (std::vector<double> {10, 70}));
}

TEST_F(WorkoutScheduleTest, CuesAreSortedStably)
{
    // Cues b and c share time 20, and d and e share offset 3, so a sort that is not stable could
    // swap them. The free rides start at 30 and 40, which gives 33 and 43.
    const WorkoutSchedule schedule(workoutOf({
        Block::steady(30, 0.5, std::nullopt, {{20, "b"}, {5, "a"}, {20, "c"}}),
        Block::repeated(2, {Block::freeRide(10, {{3, "d"}, {3, "e"}})}),
    }));
    EXPECT_EQ(schedule.cues, (std::vector<ScheduledCue> {
                                 {5, "a"}, {20, "b"}, {20, "c"}, {33, "d"}, {33, "e"}, {43, "d"}, {43, "e"}}));
}

TEST_F(WorkoutScheduleTest, SegmentLookupAtTheEdges)
{
    const WorkoutSchedule schedule(workoutOf({Block::steady(60, 0.5), Block::freeRide(60)}));
    EXPECT_EQ(schedule.segment(0), &schedule.segments[0]);
    // The end of a segment is exclusive, so 60 already belongs to the second one and the total of
    // 120 belongs to none.
    EXPECT_EQ(schedule.segment(60), &schedule.segments[1]);
    EXPECT_EQ(schedule.segment(119.9), &schedule.segments[1]);
    EXPECT_EQ(schedule.segment(schedule.total), nullptr);
    EXPECT_EQ(schedule.segment(-1), nullptr);
    EXPECT_EQ(schedule.segment(-0.001), nullptr);
    // NaN fails t >= 0.0 and returns early; infinity passes, picks the last segment and then fails
    // the comparison with its end.
    EXPECT_EQ(schedule.segment(std::numeric_limits<double>::quiet_NaN()), nullptr);
    EXPECT_EQ(schedule.segment(std::numeric_limits<double>::infinity()), nullptr);
    EXPECT_FALSE(schedule.segments[1].powerFTP(90));

    const WorkoutSchedule empty(workoutOf({}));
    EXPECT_EQ(empty.segment(0), nullptr);
    EXPECT_EQ(empty.total, 0);
}

TEST_F(WorkoutScheduleTest, InvalidWorkoutGivesEmptyScheduleAndOneLogLine)
{
    // The target 7.0 is above the limit of 5.0. One bad block empties the whole schedule,
    // including the valid first minute.
    const WorkoutSchedule schedule(workoutOf({Block::steady(60, 0.5), Block::steady(60, 7.0)}));
    EXPECT_EQ(schedule, WorkoutSchedule());
    EXPECT_EQ(schedule.segment(0), nullptr);
    EXPECT_EQ(logLines, (std::vector<std::string> {
                            "workout schedule failed: Workout exceeds supported limits or contains invalid values."}));
}

TEST_F(WorkoutScheduleTest, HugeRepeatTreeIsRefusedAtOnce)
{
    WorkoutBlock block = Block::steady(60, 0.5);
    // Each pass wraps the block once more, so the tree has only 17 blocks but stands for 10^48
    // leaves. Validation has to refuse it before the constructor asks for leaves().
    for (int i = 0; i < 16; ++i)
        block = Block::repeated(1000, {block});
    const WorkoutSchedule schedule(workoutOf({block}));
    EXPECT_TRUE(schedule.segments.empty());
    EXPECT_EQ(logLines.size(), 1u);
}
