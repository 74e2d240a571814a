// Which scheduled workouts the TrainingPeaks page lists as ahead.

#include "integrations/trainingpeaks/TrainingPeaks.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Only the id and date vary, since `upcoming` reads no other field.
ScheduledWorkout at(const std::string& id, double seconds)
{
    return {id, Date(seconds), "w", std::nullopt, "<workout_file/>"};
}

TEST(TrainingPeaksTest, UpcomingKeepsTodaysAndLaterPlanWorkoutsInDateOrder)
{
    const Calendar utc = Calendar::fixed(0);
    const double today = 86400.0 * 9000; // a midnight in UTC
    // At 15:00 the midnight workout already lies before `now`; it is kept only because the cut is
    // the start of the day.
    const Date now(today + 15 * 3600);
    // "late" falls a minute before midnight and "other" lacks the prefix, so both drop out. The
    // two tomorrow entries share a date, which shows that ties keep their order.
    const std::vector<ScheduledWorkout> all {
        at("trainingpeaks-tomorrow", today + 86400 + 60), at("trainingpeaks-late", today - 60),
        at("scheduled-other", today + 86400), at("trainingpeaks-midnight", today),
        at("trainingpeaks-tomorrow-too", today + 86400 + 60)};
    const auto kept = TrainingPeaks::upcoming(all, now, utc);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].id, "trainingpeaks-midnight");
    EXPECT_EQ(kept[1].id, "trainingpeaks-tomorrow");
    EXPECT_EQ(kept[2].id, "trainingpeaks-tomorrow-too");
    EXPECT_TRUE(TrainingPeaks::upcoming({}, now, utc).empty());
}

} // namespace
} // namespace tarvik
