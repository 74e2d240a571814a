/*
 * Checks the cover's line for a one-hour workout, first alone and then with a course in front.
 */
#include "ride/hud/RideLoadingCoverRules.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideLoadingCoverRules, CourseLengthDurationAndStressJoinedByDots)
{
    Workout hour;
    hour.name = "Hour";
    hour.blocks = {WorkoutBlock::steady(3600, 0.75)};
    const std::string withoutCourse = RideLoadingCoverRules::detail(hour, std::nullopt);
    // Just the two ends are pinned here, which leaves the stress figure open.
    EXPECT_TRUE(withoutCourse.starts_with("1h 00m \u00b7 ")) << withoutCourse;
    EXPECT_TRUE(withoutCourse.ends_with(" TSS")) << withoutCourse;
    Route course;
    course.id = "gpx-mine";
    course.lengthMeters = 12340;
    const std::string withCourse = RideLoadingCoverRules::detail(hour, course);
    // 12340 m is 12.34 km and shows as 12.3.
    EXPECT_EQ(withCourse, "Your course \u00b7 12.3 km \u00b7 " + withoutCourse);
}

} // namespace
} // namespace tarvik
