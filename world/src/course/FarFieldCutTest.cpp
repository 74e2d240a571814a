#include "course/FarFieldCut.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;

namespace far_field_cut_test {

farfield::FarFieldData grid(float cell, uint32_t columns, uint32_t rows) {
    farfield::FarFieldData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    d.origin = {-5000, -4000};
    d.cell = cell;
    d.columns = columns, d.rows = rows;
    return d;
}

TEST(FarFieldCut, InsetBoxInDegreesAboutTheAnchor) {
    const skyline::Cut c = skyline::farFieldCut(grid(50, 201, 161)); // 10 km by 8 km
    ASSERT_TRUE(c.hasBox);
    EXPECT_EQ(c.minimum, 1000.0f);
    const double inset = 50 + 1252.5127, k = 180 / M_PI, r = 6371008.8;
    EXPECT_NEAR(c.minLon, 14 + (-5000 + inset) / (r * std::cos(46 / k)) * k, 1e-9);
    EXPECT_NEAR(c.maxLon, 14 + (5000 - inset) / (r * std::cos(46 / k)) * k, 1e-9);
    // North from the near (smaller) z, south from the far one.
    EXPECT_NEAR(c.maxLat, 46 - (-4000 + inset) / r * k, 1e-9);
    EXPECT_NEAR(c.minLat, 46 - (4000 - inset) / r * k, 1e-9);
    EXPECT_LT(c.minLat, c.maxLat);
    EXPECT_TRUE(c.contains(46, 14));
}

TEST(FarFieldCut, ANarrowFieldGivesABoxOfNoExtent) {
    // 2 km across: less than twice the inset of 1352.5 m, on that axis only.
    const skyline::Cut c = skyline::farFieldCut(grid(100, 21, 161));
    EXPECT_EQ(c.minLon, c.maxLon);
    EXPECT_LT(c.minLat, c.maxLat);
}

} // namespace far_field_cut_test
