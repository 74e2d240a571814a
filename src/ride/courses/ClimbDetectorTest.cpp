/*
 * Checks the climb detector on synthetic courses. A profile function gives elevation by distance,
 * `profiled` samples it into a route, and the climbs found are compared with feet, tops and
 * categories worked out by hand. Feet and tops fall on sample points, so distances can be compared
 * exactly, while computed grades and some elevations get a tolerance. Several tests set values
 * right at a limit and just beyond it, so changing a threshold or a comparison in the detector
 * shows up here.
 */
#include "ride/courses/ClimbDetector.h"

#include "ride/courses/DecimalSymbols.h"
#include "ride/courses/Route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tarvik {
namespace {

// A course with a point every `spacing` metres whose elevation is `profile(distance)`.
Route profiled(double length, const std::function<double(double)>& profile, double spacing = 10,
               const std::string& id = "test")
{
    Route route;
    route.id = id;
    route.lengthMeters = length;
    route.spacingMeters = spacing;
    // Adding 0.5 makes the cast round to the nearest whole step. The loop below includes both
    // ends, so 5,000 m at 10 m gives 501 points.
    const int count = static_cast<int>(length / spacing + 0.5);
    for (int i = 0; i <= count; ++i) {
        // Multiplied rather than summed up, so rounding errors do not build up along the course.
        const double d = spacing * i;
        route.points.push_back({d, 46, 14, profile(d), 0});
    }
    return route;
}

// Flat, then a steady ramp from `foot` for `length` metres at `grade`, then flat again.
std::function<double(double)> ramp(double foot, double length, double grade)
{
    // The clamp holds the elevation at 0 before the foot and at grade × length after the top.
    // Captured by value, because the function outlives this call's parameters.
    return [=](double d) { return grade * (std::clamp(d, foot, foot + length) - foot); };
}

TEST(ClimbDetectorTest, ShortOrGentleRisesAreNoClimbs)
{
    // Three points are the fewest that get past the detector's size check, so this course is
    // rejected by its score.
    Route three;
    three.spacingMeters = 200;
    three.lengthMeters = 400;
    three.points = {{0, 46, 14, 0, 0}, {200, 46, 14, 25, 0}, {400, 46, 14, 50, 0}};
    EXPECT_TRUE(ClimbDetector::climbs(three).empty()); // 400 m × 12.5 % scores 5,000

    EXPECT_TRUE(ClimbDetector::climbs(profiled(20, ramp(0, 20, 0.1))).empty()); // 3 points
    EXPECT_TRUE(ClimbDetector::climbs(profiled(5000, [](double) { return 200.0; })).empty());
    EXPECT_TRUE(ClimbDetector::climbs(profiled(5000, ramp(0, 5000, -0.06))).empty());
    // 7,000 m at 2.9 % would score 20,300, enough for a category; only the 3 % limit on the
    // smoothed grade keeps it out.
    EXPECT_TRUE(ClimbDetector::climbs(profiled(8000, ramp(500, 7000, 0.029))).empty());
    // Points at one distance have grade 0 instead of a division by zero.
    Route stacked = profiled(1000, ramp(0, 1000, 0.05));
    for (auto& point : stacked.points)
        point.d = 0;
    EXPECT_TRUE(ClimbDetector::climbs(stacked).empty());
    EXPECT_TRUE(ClimbDetector::climbs(Route {}).empty());
}

// The 100 m smoothing lags behind the ramp: the grade reaches 3 % about 50 m past the foot and
// stays there until about 50 m past the top. The detector therefore looks back one window for the
// foot and picks the top inside the stretch, which is how exactly 500 and 2,500 come out.
TEST(ClimbDetectorTest, ASteadyClimbFromFootToTop)
{
    const auto climbs = ClimbDetector::climbs(profiled(3000, ramp(500, 2000, 0.06)));
    ASSERT_EQ(climbs.size(), 1u);
    const Climb& climb = climbs[0];
    EXPECT_EQ(climb.index, 0);
    // Of the equal elevations at the foot the last is the start; of those at the top the first.
    EXPECT_EQ(climb.startMeters, 500);
    EXPECT_EQ(climb.endMeters, 2500);
    EXPECT_EQ(climb.startElevation, 0);
    EXPECT_DOUBLE_EQ(climb.topElevation, 120);
    EXPECT_EQ(climb.category, ClimbCategory::four); // 2,000 m × 6 % = 12,000
    // The first grade considered spans 500 to 600 m, all on the ramp; the tolerance covers
    // rounding in the division.
    EXPECT_NEAR(climb.maxGrade, 0.06, 1e-12);
    EXPECT_EQ(climb.name, std::nullopt);
    EXPECT_EQ(climb.title(DecimalSymbols {}), "Climb at km 0.5");
}

TEST(ClimbDetectorTest, CategoriesByLengthTimesGrade)
{
    struct Case {
        double length;
        double grade;
        std::optional<ClimbCategory> category;
    };
    // Five rows sit exactly on a lower bound, such as 2,000 m × 8 % = 16,000, and show that the
    // bounds are inclusive. 1,000 m at 7.9 % scores 7,900 and stays unrated; 3,990 m at 8 % scores
    // 31,920 and stays one category lower.
    const Case cases[] = {
        {1000, 0.079, std::nullopt},
        {1000, 0.08, ClimbCategory::four},
        {2000, 0.08, ClimbCategory::three},
        {4000, 0.08, ClimbCategory::two},
        {8000, 0.08, ClimbCategory::one},
        {10000, 0.08, ClimbCategory::hc},
        {3990, 0.08, ClimbCategory::three},
    };
    for (const Case& c : cases) {
        // The extra 1,000 m leaves 500 m of flat on either side of the ramp.
        const auto climbs = ClimbDetector::climbs(profiled(c.length + 1000, ramp(500, c.length, c.grade)));
        if (!c.category) {
            EXPECT_TRUE(climbs.empty()) << c.length << " at " << c.grade;
            continue;
        }
        ASSERT_EQ(climbs.size(), 1u) << c.length << " at " << c.grade;
        EXPECT_EQ(climbs[0].category, *c.category) << c.length << " at " << c.grade;
    }
}

// 1 km flat, 1.5 km at 7 % (105 m), 300 m losing `dip`, 1.5 km at 7 %, 1 km flat.
std::function<double(double)> twoRamps(double dip)
{
    return [dip](double d) {
        if (d <= 1000)
            return 0.0;
        if (d <= 2500)
            return 0.07 * (d - 1000);
        // The dip is spread evenly over the 300 m: a dip of 15 goes from 105 m down to 90 m, and
        // the second ramp then tops out at 195 m.
        if (d <= 2800)
            return 105 - dip * (d - 2500) / 300;
        if (d <= 4300)
            return 105 - dip + 0.07 * (d - 2800);
        return 210 - dip;
    };
}

// The first ramp gains 105 m and so allows a dip of 26.25 m: 15 joins, 40 does not. The joined
// climb must also average at least three quarters of 7 %, which is 5.25 %, and 195 m over 3,300 m
// gives 5.9 %. Left apart, the ramps score 10,500 each.
TEST(ClimbDetectorTest, RampsJoinAcrossASmallDip)
{
    const auto joined = ClimbDetector::climbs(profiled(5300, twoRamps(15)));
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].startMeters, 1000);
    EXPECT_EQ(joined[0].endMeters, 4300);
    EXPECT_NEAR(joined[0].topElevation, 195, 1e-9);
    // 3,300 m × 5.9 % scores about 19,500.
    EXPECT_EQ(joined[0].category, ClimbCategory::three);
    // The steepest grade is a maximum over the whole joined run, so the descent in the middle does
    // not lower it.
    EXPECT_NEAR(joined[0].maxGrade, 0.07, 1e-9);

    const auto apart = ClimbDetector::climbs(profiled(5300, twoRamps(40)));
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].index, 0);
    EXPECT_EQ(apart[1].index, 1);
    EXPECT_EQ(apart[0].endMeters, 2500);
    EXPECT_EQ(apart[1].startMeters, 2800);
    EXPECT_EQ(apart[0].category, ClimbCategory::four);
    EXPECT_EQ(apart[1].category, ClimbCategory::four);
}

TEST(ClimbDetectorTest, ALowerSecondRampNeverJoins)
{
    // 2 km at 8 % to 160 m, down 20 m, then up to 159 m: close and steep enough, but lower.
    const auto climbs = ClimbDetector::climbs(profiled(4000, [](double d) {
        if (d <= 500)
            return 0.0;
        if (d <= 2500)
            return 0.08 * (d - 500);
        if (d <= 2700)
            return 160 - 0.1 * (d - 2500);
        if (d <= 3000)
            return 140 + 19 * (d - 2700) / 300;
        return 159.0;
    }));
    // Left on its own, the second ramp gains 19 m, scores 1,900 and is dropped, which leaves the
    // first with its 16,000.
    ASSERT_EQ(climbs.size(), 1u);
    EXPECT_EQ(climbs[0].endMeters, 2500);
    EXPECT_EQ(climbs[0].category, ClimbCategory::three);
}

TEST(ClimbDetectorTest, NamedClimbsOfTheCatalogue)
{
    struct Case {
        double foot;
        std::optional<std::string> name;
        const char* title;
    };
    // Feet at 5,350 and 6,350 are the two ends of a 500 m reach around 5,850, both inclusive; 10 m
    // further out on either side the name is gone and the title falls back to the distance.
    const Case cases[] = {
        {5350, "Možjanca", "Možjanca"},
        {6350, "Možjanca", "Možjanca"},
        {5340, std::nullopt, "Climb at km 5.3"},
        {6360, std::nullopt, "Climb at km 6.4"},
    };
    for (const Case& c : cases) {
        // Each ramp gains 140 m and scores 14,000, so a climb is found in every row and only its
        // name varies. The route id is what selects the catalogue entry.
        const auto climbs = ClimbDetector::climbs(
            profiled(c.foot + 3000, ramp(c.foot, 2000, 0.07), 10, "ec-slovenia-2026-mozjanca"));
        ASSERT_EQ(climbs.size(), 1u) << c.foot;
        EXPECT_EQ(climbs[0].startMeters, c.foot);
        EXPECT_EQ(climbs[0].name, c.name) << c.foot;
        EXPECT_EQ(climbs[0].title(DecimalSymbols {}), c.title) << c.foot;
    }
    // The same profile on a rider course has no names.
    const auto own = ClimbDetector::climbs(profiled(8000, ramp(5850, 2000, 0.07), 10, "gpx-0123456789ab"));
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].name, std::nullopt);
    EXPECT_EQ(own[0].title(DecimalSymbols {}), "Climb at km 5.9");
    EXPECT_EQ(own[0].title(DecimalSymbols {","}), "Climb at km 5,9");
}

TEST(ClimbDetectorTest, ALoopIsScannedOnceFromTheStart)
{
    // Climbing from 1.5 km before the end of the lap and on for 1.5 km after the start.
    Route loop = profiled(10000, [](double d) {
        if (d <= 1500)
            return 105 + 0.07 * d;
        if (d >= 8500)
            return 0.07 * (d - 8500);
        return 210 - 210 * (d - 1500) / 7000;
    });
    // The detector does not read this flag, so it joins nothing across the line.
    loop.loop = true;
    const auto climbs = ClimbDetector::climbs(loop);
    ASSERT_EQ(climbs.size(), 2u);
    EXPECT_EQ(climbs[0].startMeters, 0);
    EXPECT_EQ(climbs[1].endMeters, 10000);
}

TEST(ClimbDetectorTest, CategoryValuesOrderAndLabels)
{
    EXPECT_EQ(climbCategory(0), std::nullopt);
    EXPECT_EQ(climbCategory(6), std::nullopt);
    EXPECT_EQ(climbCategory(1), ClimbCategory::four);
    EXPECT_EQ(climbCategory(5), ClimbCategory::hc);
    // Scoped enumerators compare by their underlying numbers, so renumbering them would change
    // which climb counts as hardest.
    EXPECT_GT(ClimbCategory::hc, ClimbCategory::one);
    EXPECT_GT(ClimbCategory::one, ClimbCategory::two);
    EXPECT_GT(ClimbCategory::two, ClimbCategory::three);
    EXPECT_GT(ClimbCategory::three, ClimbCategory::four);
    EXPECT_EQ(*std::max_element(allClimbCategories.begin(), allClimbCategories.end()), ClimbCategory::hc);
    const char* labels[] = {"Cat 4", "Cat 3", "Cat 2", "Cat 1", "HC"};
    // Labels are paired with categories by position, so the array must stay in order from easiest
    // to hardest.
    for (std::size_t i = 0; i < allClimbCategories.size(); ++i)
        EXPECT_EQ(label(allClimbCategories[i]), labels[i]);
}

} // namespace
} // namespace tarvik
