#include "ride/hud/DeskRideSteps.h"
#include "ride/hud/RideStepsWindow.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

ScheduleSegment segment(double start, double end, std::optional<double> from = 0.5, std::optional<double> to = 0.5,
                        std::optional<int> cadence = std::nullopt)
{
    ScheduleSegment s;
    s.start = start;
    s.end = end;
    s.startPowerFTP = from;
    s.endPowerFTP = to;
    s.cadence = cadence;
    return s;
}

std::vector<ScheduleSegment> minutes(int count)
{
    std::vector<ScheduleSegment> out;
    for (int i = 0; i < count; ++i)
        out.push_back(segment(i * 60.0, (i + 1) * 60.0));
    return out;
}

TEST(RideStepsWindow, CurrentStepRowsAndMoreLine)
{
    struct Case {
        int steps;
        double elapsed;
        int current;
        std::vector<int> rows;
        std::optional<std::string> more;
    };
    const std::vector<Case> cases = {
        {0, 10, 0, {}, std::nullopt},            // empty schedule: header only
        {7, 0, 0, {1, 2, 3, 4}, "+2 more"},      // four rows, two more
        {7, 150, 2, {3, 4, 5, 6}, std::nullopt}, // four rows, none left
        {7, 60, 1, {2, 3, 4, 5}, "+1 more"},     // a boundary belongs to the later step
        {7, 420, 6, {}, std::nullopt},           // at the end: the last step stays current
        {7, 9999, 6, {}, std::nullopt},
        {3, -5, 2, {}, std::nullopt}, // before the first step
    };
    for (const auto& c : cases) {
        const RideStepsWindow w(minutes(c.steps), c.elapsed);
        EXPECT_EQ(w.current, c.current) << c.steps << " steps at " << c.elapsed;
        EXPECT_EQ(w.count, c.steps);
        EXPECT_EQ(w.upcoming(), c.rows) << c.steps << " steps at " << c.elapsed;
        EXPECT_EQ(w.moreText(), c.more) << c.steps << " steps at " << c.elapsed;
    }
}

TEST(RideStepsWindow, AGapBetweenStepsCountsAsTheLastStep)
{
    const RideStepsWindow w({segment(0, 60), segment(120, 180), segment(180, 240)}, 90);
    EXPECT_EQ(w.current, 2);
}

DeskRideSteps card(std::vector<ScheduleSegment> segments, double elapsed, int ftp = 200, double bias = 1.0)
{
    DeskRideSteps s;
    s.title = "Sweet spot";
    s.schedule.segments = std::move(segments);
    s.schedule.total = s.schedule.segments.empty() ? 0 : s.schedule.segments.back().end;
    s.state.elapsed = elapsed;
    s.state.intensityBias = bias;
    s.ftp = ftp;
    s.zones = TrainingZoneSet::power(ftp, Date());
    return s;
}

TEST(DeskRideSteps, StepTextsLengthTargetCadenceAndZone)
{
    struct Case {
        ScheduleSegment segment;
        double bias;
        DeskRideSteps::Step step;
    };
    const std::vector<Case> cases = {
        // A ramp from 50 % to 75 % at FTP 200 reads 100 → 150 W and takes the zone of 125 W (Z2).
        {segment(0, 90, 0.5, 0.75), 1.0, {"1 m 30 s", "100 \u2192 150 W", std::nullopt, 1}},
        {segment(0, 120, 0.9, 0.9, 95), 1.0, {"2 min", "180 W", "95 rpm", 2}},
        {segment(0, 45, 1.2, 1.2), 1.0, {"45 s", "240 W", std::nullopt, 4}},
        {segment(0, 60, std::nullopt, std::nullopt), 1.0, {"1 min", "Free ride", std::nullopt, std::nullopt}},
        // The bias lifts the watts and the zone: 105 % of 200 W at 1.1 is 231 W (Z5).
        {segment(0, 60, 1.05, 1.05), 1.1, {"1 min", "231 W", std::nullopt, 4}},
    };
    for (const auto& c : cases) {
        const auto s = card({c.segment}, 0, 200, c.bias);
        EXPECT_EQ(s.step(c.segment), c.step) << c.step.target;
    }
}

TEST(DeskRideSteps, ProgressFollowsTheTweenAndTimeLeftTheState)
{
    auto s = card(minutes(3), 75);
    const auto& current = s.schedule.segments[1];
    EXPECT_EQ(s.timeLeft(current), "0:45");
    EXPECT_DOUBLE_EQ(DeskRideSteps::progress(current, 75), 0.25);
    RideMotion motion;
    motion.elapsed = RideTween {74, 75, Date(100)};
    EXPECT_DOUBLE_EQ(s.progress(motion, Date(100)), 14.0 / 60);
    EXPECT_DOUBLE_EQ(s.progress(motion, Date(102)), 0.25);
    EXPECT_DOUBLE_EQ(s.progress(RideMotion {}, Date(100)), 0.25);

    // Past the end of the last step: the bar is full and no time is left.
    s.state.elapsed = 200;
    EXPECT_EQ(s.timeLeft(s.schedule.segments[2]), "0:00");
    EXPECT_DOUBLE_EQ(s.progress(RideMotion {}, Date(100)), 1.0);
    // A step without length shows an empty bar.
    EXPECT_DOUBLE_EQ(DeskRideSteps::progress(segment(30, 30), 30), 0.0);
}

} // namespace
} // namespace tarvik
