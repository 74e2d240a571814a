/*
 * Checks the ceiling on one schedule that grows step by step: empty, then with incomplete targets,
 * then with complete ones under three biases.
 */
#include "training/WorkoutChartCeiling.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(WorkoutScheduleChartCeiling, LeavesHeadroomAboveTheHardestBiasedTarget)
{
    auto seg = [](std::optional<double> s, std::optional<double> e) {
        ScheduleSegment g;
        g.startPowerFTP = s;
        g.endPowerFTP = e;
        return g;
    };
    WorkoutSchedule schedule;
    EXPECT_DOUBLE_EQ(chartCeiling(schedule, 1.0), 1.2);
    schedule.segments = {seg(std::nullopt, std::nullopt), seg(0.5, std::nullopt)};
    EXPECT_DOUBLE_EQ(chartCeiling(schedule, 2.0), 1.2);
    schedule.segments.push_back(seg(0.6, 1.5));
    schedule.segments.push_back(seg(1.0, 1.0));
    EXPECT_DOUBLE_EQ(chartCeiling(schedule, 1.0), 1.12 * 1.5);
    EXPECT_DOUBLE_EQ(chartCeiling(schedule, 1.1), 1.12 * 1.5 * 1.1);
    // 1.12 * 1.5 * 0.5 is 0.84, which is below the floor, so 1.2 comes back.
    EXPECT_DOUBLE_EQ(chartCeiling(schedule, 0.5), 1.2);
}

} // namespace
} // namespace tarvik
