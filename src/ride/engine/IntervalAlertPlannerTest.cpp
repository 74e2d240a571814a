#include "ride/engine/IntervalAlertPlanner.h"

#include <gtest/gtest.h>

using namespace tarvik;

namespace {

WorkoutSchedule schedule(std::vector<std::pair<double, double>> spans)
{
    WorkoutSchedule s;
    for (const auto& [start, end] : spans) {
        ScheduleSegment segment;
        segment.start = start;
        segment.end = end;
        segment.startPowerFTP = 0.6;
        segment.endPowerFTP = 0.6;
        s.segments.push_back(segment);
    }
    s.total = spans.empty() ? 0 : spans.back().second;
    return s;
}

} // namespace

TEST(IntervalAlertPlannerTest, CountdownAndStartAroundBoundaries)
{
    const WorkoutSchedule plan = schedule({{0, 60}, {60, 65}, {65, 100}});
    const struct {
        double from, to;
        std::vector<IntervalAlert> alerts;
    } cases[] = {
        {56.5, 57.5, {IntervalAlert::upcoming(60, 3)}},
        {57.5, 58.5, {IntervalAlert::upcoming(60, 2)}},
        {58.5, 59.5, {IntervalAlert::upcoming(60, 1)}},
        {56.5, 59.5, {IntervalAlert::upcoming(60, 1)}}, // the nearest countdown wins
        {59.5, 60.5, {IntervalAlert::started(60)}},
        {61.5, 62.5, {}}, // the 5 s segment gets no countdown
        {62.5, 63.5, {}},
        {63.5, 64.5, {}},
        {64.5, 65.5, {IntervalAlert::started(65)}},
        {96.5, 97.5, {}}, // the last segment gets none
        {98.5, 99.5, {}},
        {99.5, 100.5, {}},
        {-0.5, 0.5, {IntervalAlert::started(0)}},
        {10, 20, {}},
        {57.5, 57.5, {}}, // empty span
        {58, 57, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntervalAlertPlanner::events(plan, c.from, c.to), c.alerts) << c.from << "..." << c.to;
}

TEST(IntervalAlertPlannerTest, StartReportsTheSegmentAtTheEndOfTheSpan)
{
    // A span that crosses two starts reports the segment the span ends in.
    const WorkoutSchedule plan = schedule({{0, 10}, {10, 12}, {12, 30}});
    EXPECT_EQ(IntervalAlertPlanner::events(plan, 9, 13), std::vector<IntervalAlert> {IntervalAlert::started(12)});
    // A span that ends after the workout: a start in it but no segment at its end.
    EXPECT_TRUE(IntervalAlertPlanner::events(plan, 11, 31).empty());
}

TEST(IntervalAlertPlannerTest, EmptyScheduleHasNoAlerts)
{
    EXPECT_TRUE(IntervalAlertPlanner::events(WorkoutSchedule(), 0, 10).empty());
}
