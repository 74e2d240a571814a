#include "terrain/base/KeepOut.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

// Tiles across in a row, only those flagged stored; every stored vertex jittered, at height
// ax + bz, margin 50, light telling its column apart.
grid::Grid planeGrid(std::vector<uint8_t> flags, float a, float b, float margin = 50) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered(flags, 24 * flags.size(), 24);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        v.y = a * v.x + b * v.z;
        v.margin = margin;
        v.light = float(c) / 100;
        v.road = 1;
    });
    return g;
}

TEST(SurfaceSample, LiesOnTheBuiltGroundWithItsSlope) {
    const grid::Grid flat = planeGrid({1}, 0, 0);
    const surface::Sample s = flat.vertices.empty() ? surface::Sample {} : surface::surfaceAt(flat, 50, 60);
    ASSERT_EQ(s.found, 1u);
    EXPECT_NEAR(s.x, 50, 1e-3f);
    EXPECT_NEAR(s.z, 60, 1e-3f);
    EXPECT_EQ(s.slope, 0);
    EXPECT_FLOAT_EQ(s.road, 1);
    const grid::Grid rising = planeGrid({1}, 1, 0);
    const surface::Sample r = surface::surfaceAt(rising, 50, 60);
    ASSERT_EQ(r.found, 1u);
    EXPECT_NEAR(r.y, 50, 1e-3f);
    EXPECT_NEAR(r.slope, 1, 1e-4f);
    const grid::Grid tilted = planeGrid({1}, 0.3f, -0.4f);
    EXPECT_NEAR(surface::surfaceAt(tilted, 70, 30).slope, 0.5f, 1e-4f);
    EXPECT_NEAR(surface::surfaceAt(tilted, 70, 30).y, 0.3f * 70 - 0.4f * 30, 1e-3f);
}

TEST(SurfaceSample, OffTheStoredGroundOrBeyondItsEdgeIsNotFound) {
    // Tile 0 stored, tiles 1 to 4 not: two tiles away is off the ground even though the grid
    // could make vertices up there.
    const grid::Grid g = planeGrid({1, 0, 0, 0, 0}, 0, 0);
    EXPECT_EQ(surface::surfaceAt(g, 9 * 60, 50).found, 0u);
    EXPECT_EQ(surface::surfaceAt(g, -30, 50).found, 0u);
    EXPECT_EQ(surface::surfaceAt(g, 50, 1e9f).found, 0u);
    EXPECT_EQ(surface::surfaceAt(g, NAN, 50).found, 0u);
    // A triangle holds the point, but its margin there is negative.
    const grid::Grid edge = planeGrid({1}, 0, 0, -1);
    EXPECT_EQ(surface::surfaceAt(edge, 50, 60).found, 0u);
}

TEST(SurfaceSample, LightJumpsFromCornerToCorner) {
    const grid::Grid g = planeGrid({1}, 0, 0);
    // Across a row of cells the light is always one corner's, never a blend.
    for (float x = 20; x < 120; x += 0.7f) {
        const surface::Sample s = surface::surfaceAt(g, x, 45);
        ASSERT_EQ(s.found, 1u);
        const float column = s.light * 100;
        EXPECT_NEAR(column, std::round(column), 1e-3f) << x;
    }
}

TEST(KeepOut, OnlySmallPartsMarkTheirCells) {
    const grid::Grid ground = planeGrid({1}, 0, 0);
    std::vector<mesh::Vertex> rail, post, sign;
    mesh::pushTriangle(rail, {10, 0.5f, 10}, {15, 0.5f, 10}, {15, 1, 10.1f}, {}, {});
    mesh::pushTriangle(post, {20.1f, 0, 20.1f}, {20.4f, 0, 20.1f}, {20.4f, 3, 20.3f}, {}, {});
    mesh::pushTriangle(sign, {30.1f, 3, 30.1f}, {30.6f, 3, 30.1f}, {30.6f, 4, 30.1f}, {}, {});
    keepout::KeepOut k;
    k.mark(rail, ground, true);
    EXPECT_TRUE(k.empty()); // 5 m long: rails and panels do not mark
    k.mark(sign, ground, true);
    EXPECT_TRUE(k.empty()); // its bottom 3 m up, above the lowest 2.5 m
    k.mark(post, ground, true);
    ASSERT_FALSE(k.empty());
    // The post's cells hold the range from the ground to 2.5 m.
    EXPECT_TRUE(k.hits(20.25f, 20.25f, 0.1f, 2.4f, 10));
    EXPECT_FALSE(k.hits(20.25f, 20.25f, 0.1f, 2.5f, 10));
    EXPECT_FALSE(k.hits(25, 25, 0.5f, -1e30f, 1e30f));
    // Off the ground the whole post counts.
    keepout::KeepOut free;
    free.mark(post, ground, false);
    EXPECT_TRUE(free.hits(20.25f, 20.25f, 0.1f, 2.9f, 10));
}

TEST(KeepOut, HitsLookAtTheCellsWithinReach) {
    const grid::Grid ground = planeGrid({1}, 0, 0);
    std::vector<mesh::Vertex> cell00, cell10;
    mesh::pushTriangle(cell00, {0.1f, 1, 0.1f}, {0.2f, 1, 0.1f}, {0.2f, 2, 0.2f}, {}, {});
    mesh::pushTriangle(cell10, {0.6f, 1, 0.1f}, {0.7f, 1, 0.1f}, {0.7f, 2, 0.2f}, {}, {});
    keepout::KeepOut k;
    k.mark(cell00, ground, false);
    // Cell (0, 0)'s centre lies 0.354 m from the origin, within 0.25 + 0.355.
    EXPECT_TRUE(k.hits(0, 0, 0.25f, -3.4028235e38f, 3.4028235e38f));
    EXPECT_FALSE(k.hits(0, 0, 0.25f, 2, 5));  // the question lies above the cell's range
    EXPECT_FALSE(k.hits(0, 0, 0.25f, -5, 1)); // ranges only touching do not overlap
    keepout::KeepOut right;
    right.mark(cell10, ground, false);
    EXPECT_FALSE(right.hits(0, 0, 0.25f, -3.4028235e38f, 3.4028235e38f)); // cell (1, 0) is out of reach
    // An empty grid is free everywhere, and a vast question costs only the marked cells.
    EXPECT_FALSE(keepout::KeepOut {}.hits(0, 0, 1e6f, -1e30f, 1e30f));
    EXPECT_TRUE(k.hits(0, 0, 1e6f, -1e30f, 1e30f));
}

} // namespace
