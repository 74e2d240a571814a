#include "render/Lod.h"

#include <gtest/gtest.h>

namespace vw::lod {

TEST(LodCluster, DropsCollapsedSliverAndRepeatedTriangles) {
    std::vector<Vec3> pos = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 0, 0}, {0.5f, 0.03f, 0}};
    std::vector<size_t> map = {0, 1, 2, 3, 4, 0};
    std::vector<std::array<uint32_t, 3>> tris = {
        {0, 1, 2}, // passes
        {2, 1, 0}, // same clusters, other winding: dropped
        {0, 5, 1}, // vertices 0 and 5 share a cluster: collapsed
        {0, 1, 3}, // all on one line: sliver
        {0, 3, 4}, // thin: |cross| = 0.06 < 0.08 * 4
    };
    auto out = cluster(tris, map, pos);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], (std::array<uint32_t, 3> {0, 1, 2}));
}

TEST(LodCluster, SliverThresholdAndBoundsChecks) {
    // Twice the area just above and just below 0.08 x the longest edge squared (edge 1).
    std::vector<Vec3> above = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.081f, 0}};
    std::vector<Vec3> below = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.079f, 0}};
    std::vector<size_t> map = {0, 1, 2};
    EXPECT_EQ(cluster({{0, 1, 2}}, map, above).size(), 1u);
    EXPECT_EQ(cluster({{0, 1, 2}}, map, below).size(), 0u);
    EXPECT_THROW(cluster({{0, 1, 7}}, map, above), std::exception);
}

} // namespace vw::lod
