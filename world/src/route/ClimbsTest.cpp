#include "route/Climbs.h"

#include <gtest/gtest.h>

namespace vw::route::climbs {
namespace {

struct Profile {
    std::vector<double> d, e;
    // Appends `metres` at `grade` in 10 m steps.
    Profile &go(double metres, double grade) {
        if (d.empty()) {
            d.push_back(0);
            e.push_back(100);
        }
        for (double m = 10; m <= metres + 1e-9; m += 10) {
            d.push_back(d.back() + 10);
            e.push_back(e.back() + 10 * grade);
        }
        return *this;
    }
};

} // namespace

TEST(Climbs, ASteadyKilometreAtEightPercentIsTheSmallestClimb) {
    auto eight = Profile().go(500, 0).go(1000, 0.08).go(500, 0);
    auto found = climbs(eight.d, eight.e, 10);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].start, 500, 1e-9);
    EXPECT_NEAR(found[0].end, 1500, 1e-9); // the first point of the plateau on top
    auto less = Profile().go(500, 0).go(1000, 0.079).go(500, 0);
    EXPECT_TRUE(climbs(less.d, less.e, 10).empty());
    EXPECT_TRUE(climbs({0, 10}, {0, 5}, 10).empty());
}

TEST(Climbs, SmallDipsMergeAfterABigClimbOnly) {
    // 60 m gained, a 12 m dip (15 m allowed), then a second climb ending higher: one climb.
    auto big = Profile().go(300, 0).go(600, 0.1).go(100, -0.12).go(600, 0.1).go(300, 0);
    auto merged = climbs(big.d, big.e, 10);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_NEAR(merged[0].start, 300, 1e-9);
    EXPECT_NEAR(merged[0].end, 1600, 1e-9);
    // 20 m gained: 10 m allowed, the dip of 12 m keeps them apart (each too small alone).
    auto small = Profile().go(300, 0).go(200, 0.1).go(100, -0.12).go(900, 0.1).go(300, 0);
    auto apart = climbs(small.d, small.e, 10);
    ASSERT_EQ(apart.size(), 1u);
    EXPECT_GT(apart[0].start, 500);
}

} // namespace vw::route::climbs
