#include "ride/hud/RiddenPlan.h"

#include "training/Workout.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Five minutes easy, four at tempo, a two-minute ramp from 0.5 to 0.9, then easy to the end.
WorkoutSchedule plan()
{
    Workout w;
    w.name = "Steps";
    w.blocks = {WorkoutBlock::steady(300, 0.55), WorkoutBlock::steady(240, 0.82), WorkoutBlock::steady(120, 0.5),
                WorkoutBlock::steady(300, 0.5)};
    WorkoutSchedule schedule(w);
    schedule.segments[2].endPowerFTP = 0.9;
    schedule.segments[2].kind = ScheduleSegment::Kind::ramp;
    schedule.cues = {{100, "early"}, {200, "skipped"}, {700, "late"}};
    return schedule;
}

RideState at(double elapsed, double ridden)
{
    RideState state;
    state.total = 960;
    state.elapsed = elapsed;
    state.ridden = ridden;
    return state;
}

TEST(RiddenPlanTest, FollowsTheSkipsOfTheRideUpdateByUpdate)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> states; // elapsed, ridden
        std::vector<RiddenPlan::Skip> skips;
    };
    const std::vector<Case> cases {
        {"no skip", {{10, 10}, {11, 11}}, {}},
        {"one skip", {{170, 170}, {300, 170}, {301, 171}}, {{170, 300}}},
        {"two skips", {{170, 170}, {300, 170}, {400, 270}, {540, 270}}, {{170, 300}, {400, 540}}},
        {"first seen with a skip", {{330, 200}, {331, 201}}, {{200, 330}}},
        {"another ride", {{300, 170}, {5, 5}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RiddenPlan ridden;
        for (const auto& [elapsed, time] : c.states)
            ridden.follow(at(elapsed, time));
        EXPECT_EQ(ridden.skips, c.skips);
    }
    RiddenPlan open;
    RideState free = at(300, 170);
    free.isOpenEnded = true;
    open.follow(free);
    EXPECT_TRUE(open.skips.empty());
}

TEST(RiddenPlanTest, TheSkippedSecondsAreCutFromThePlan)
{
    RiddenPlan ridden;
    EXPECT_EQ(ridden.cut(plan()), plan());

    // Skipped at 170 s to the tempo block, and in the ramp at 600 s to its end.
    ridden.skips = {{170, 300}, {600, 660}};
    const WorkoutSchedule cut = ridden.cut(plan());
    EXPECT_EQ(cut.total, 960 - 130 - 60);
    ASSERT_EQ(cut.segments.size(), 4u);
    EXPECT_EQ(cut.segments[0].start, 0);
    EXPECT_EQ(cut.segments[0].end, 170);
    EXPECT_EQ(cut.segments[1].start, 170);
    EXPECT_EQ(cut.segments[1].end, 410);
    EXPECT_EQ(cut.segments[1].startPowerFTP, std::optional(0.82));
    // The ramp ends where it was skipped, at the target it had reached there.
    EXPECT_EQ(cut.segments[2].start, 410);
    EXPECT_EQ(cut.segments[2].end, 470);
    EXPECT_EQ(cut.segments[2].startPowerFTP, std::optional(0.5));
    ASSERT_TRUE(cut.segments[2].endPowerFTP);
    EXPECT_NEAR(*cut.segments[2].endPowerFTP, 0.7, 1e-9);
    EXPECT_EQ(cut.segments[3].start, 470);
    EXPECT_EQ(cut.segments[3].end, 770);
    EXPECT_EQ(cut.segments.back().end, cut.total);

    ASSERT_EQ(cut.cues.size(), 2u);
    EXPECT_EQ(cut.cues[0].time, 100);
    EXPECT_EQ(cut.cues[1].time, 700 - 130 - 60);

    // A skip that takes a whole step away leaves no empty step behind.
    ridden.skips = {{300, 540}};
    const WorkoutSchedule whole = ridden.cut(plan());
    ASSERT_EQ(whole.segments.size(), 3u);
    EXPECT_EQ(whole.segments[1].start, 300);
    EXPECT_EQ(whole.segments[1].startPowerFTP, std::optional(0.5));
}

} // namespace
} // namespace tarvik
