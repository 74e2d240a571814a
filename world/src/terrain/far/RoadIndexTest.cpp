#include "terrain/far/RoadIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain::far;

namespace road_index_test {

constexpr uint32_t kSeed = 7;

float halfWidth(float x, float z) {
    return std::clamp((mesh::fbm(3, kSeed ^ 0x33u, x * 0.0035f, z * 0.0035f) - 0.5f) * 150 + 150, 70.0f, 222.0f);
}

TEST(RoadIndex, GridOverTheRouteAndItsSegmentLists) {
    const RoadIndex index({{0, 0, 0}, {100, 5, 0}, {100, 5, 250}}, false);
    EXPECT_EQ(index.origin()[0], -80.0f);
    EXPECT_EQ(index.origin()[1], -80.0f);
    EXPECT_EQ(index.columns(), 4u); // trunc(180 / 80) + 2
    EXPECT_EQ(index.rows(), 6u);    // trunc(330 / 80) + 2
    // The joint's cell holds both segments, in order; a cell off the route none.
    EXPECT_EQ(index.cell(2, 1), (std::vector<uint32_t> {0, 1}));
    EXPECT_EQ(index.cell(1, 1), (std::vector<uint32_t> {0}));
    EXPECT_EQ(index.cell(2, 4), (std::vector<uint32_t> {1}));
    EXPECT_TRUE(index.cell(0, 4).empty());
}

TEST(RoadIndex, CorridorDepthOnOffAndFarFromTheRoute) {
    const RoadIndex index({{0, 0, 0}, {2000, 0, 0}}, false);
    struct Case {
        float x, z, distance;
    } cases[] = {
        {0, 0, 0}, {700, 0, 0}, {1333, 0, 0}, // on the line: the half-width itself
        {500, 60, 60},
        {1200, -150, 150}, // beside it
        {2100, 0, 100},    // beyond the open end: from the end point
        {900, 400, 320},
        {900, -5000, 320},
        {1e7f, 0, 320}, // beyond reach, also far outside the grid
    };
    for (const Case &c : cases) {
        const float w = halfWidth(c.x, c.z);
        EXPECT_NEAR(index.inside(kSeed, c.x, c.z), w - c.distance, 1e-3f) << c.x << ", " << c.z;
        EXPECT_GE(w, 75.0f);
        EXPECT_LE(w, 222.0f);
    }
}

TEST(RoadIndex, ALoopJoinsItsEndsAnOpenRouteDoesNot) {
    const std::vector<Vec3> u {{0, 0, 0}, {1000, 0, 0}, {1000, 0, 200}, {0, 0, 200}};
    const RoadIndex open(u, false), loop(u, true);
    // Midway between the two ends: 100 m from either end point, on the closing segment.
    EXPECT_NEAR(loop.inside(kSeed, 0, 100) - open.inside(kSeed, 0, 100), 100.0f, 1e-3f);
    EXPECT_NEAR(loop.inside(kSeed, 0, 100), halfWidth(0, 100), 1e-4f);
}

TEST(RoadIndex, ADegenerateSegmentMeasuresFromItsPoint) {
    const RoadIndex index({{10, 0, 10}, {10, 0, 10}}, false);
    const float v = index.inside(kSeed, 10, 60);
    ASSERT_TRUE(std::isfinite(v));
    EXPECT_NEAR(v, halfWidth(10, 60) - 50, 1e-3f);
}

} // namespace road_index_test
