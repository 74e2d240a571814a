#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/TriangleAt.h"
#include "route/StoredTiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

// The raster of a route over its points, as the build lays it: 258 m beyond the box on each side.
grid::Grid rasterOf(const std::vector<Vec3> &points, bool loop) {
    float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
    for (const Vec3 &p : points) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    const uint64_t cols = uint64_t(std::ceil((maxX - minX + 516) / 9)) + 1, rows = uint64_t(std::ceil((maxZ - minZ + 516) / 9)) + 1;
    grid::Grid g;
    g.origin[0] = minX - 258;
    g.origin[1] = minZ - 258;
    g.tiles = heightfield::Tiles::numbered(route::storedTiles(points, loop, cols, rows, g.origin[0], g.origin[1]), cols, rows);
    return g;
}

TEST(StoredTiles, TwoPointsHundredMetresApartStoreAllNineTiles) {
    const grid::Grid g = rasterOf({{0, 0, 0}, {100, 0, 0}}, false);
    EXPECT_EQ(g.tiles.width, 70u);
    EXPECT_EQ(g.tiles.height, 59u);
    EXPECT_EQ(g.tiles.tilesAcross, 3u);
    ASSERT_EQ(g.tiles.tileIndex.size(), 9u);
    for (uint32_t k = 0; k < 9; ++k) EXPECT_EQ(g.tiles.tileIndex[k], k);
    EXPECT_EQ(g.tiles.storedVertices, 9u * 576);
}

TEST(StoredTiles, OnlyTilesNextToTouchedOnesAreStored) {
    // An L: 3 km east along z = 0, then 3 km south at x = 3000.
    const std::vector<Vec3> points {{0, 0, 0}, {3000, 0, 0}, {3000, 0, 3000}};
    const auto open = route::storedTiles(points, false, 394, 394, -258, -258);
    const auto loop = route::storedTiles(points, true, 394, 394, -258, -258);
    const uint64_t across = 17;
    ASSERT_EQ(open.size(), across * across);
    // Far from both legs, near the south-west corner: stored only on the loop, whose closing
    // segment runs there diagonally.
    const uint64_t corner = 14 * across + 3;
    EXPECT_EQ(open[corner], 0);
    EXPECT_EQ(loop[corner], 1);
    // Along the first leg the touched tiles run through rows 0 to 2 (vertex row
    // ceil(507 / 9) = 57 lies in tile row 2); row 3 is their neighbour and row 4 two tiles away.
    EXPECT_EQ(open[3 * across + 6], 1);
    EXPECT_EQ(open[4 * across + 6], 0);
    EXPECT_TRUE(route::storedTiles(points, false, 0, 394, -258, -258).empty());
}

TEST(SurfaceGrid, OpenCountryIsMadeUpWhereNoTileIsStored) {
    grid::Grid g = rasterOf({{0, 0, 0}, {100, 0, 0}}, false);
    g.vertices.assign(g.tiles.storedVertices, grid::GridVertex {});
    for (auto &v : g.vertices) v.y = 55;
    const grid::GridVertex stored = g.at(30, 20);
    EXPECT_EQ(stored.y, 55);
    // The same vertex with its tile dropped keeps its jittered x and z.
    g.tiles.tileIndex[g.tiles.tilesAcross * 0 + 1] = heightfield::kNotStored;
    const grid::GridVertex open = g.at(30, 20);
    EXPECT_EQ(open.x, 9.0f * 30 + g.origin[0] + grid::jitterX(g.seed, 30, 20));
    EXPECT_EQ(open.z, 9.0f * 20 + g.origin[1] + grid::jitterZ(g.seed, 30, 20));
    EXPECT_LE(std::fabs(open.x - (9.0f * 30 + g.origin[0])), 2.475f);
    EXPECT_EQ(open.routeDistance, 300);
    EXPECT_EQ(open.road, 0);
    EXPECT_EQ(open.light, 1);
    EXPECT_GE(open.margin, 70.0f - 300);
    EXPECT_LE(open.margin, 222.0f - 300);
    EXPECT_NE(open.y, 55);
}

TEST(SurfaceGrid, TriangleAtFindsTheCellTriangleUnderAPoint) {
    grid::Grid g = rasterOf({{0, 0, 0}, {100, 0, 0}}, false);
    g.tiles.tileIndex.assign(g.tiles.tileIndex.size(), heightfield::kNotStored); // all made up
    const grid::GridVertex v = g.at(10, 12);
    const auto t = settle::triangleAt(g, v.x, v.z);
    ASSERT_TRUE(t);
    float total = 0;
    bool found = false;
    for (const auto &c : *t) {
        total += c.weight;
        if (c.column == 10 && c.row == 12) {
            found = true;
            EXPECT_NEAR(c.weight, 1.0f, 1e-4f);
        } else {
            EXPECT_NEAR(c.weight, 0.0f, 1e-4f);
        }
    }
    EXPECT_TRUE(found);
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    // Inside a cell the corners come in the diagonal's order and weigh the point.
    const grid::GridVertex a = g.at(20, 20), b = g.at(21, 20), c = g.at(21, 21), d = g.at(20, 21);
    const float px = (a.x + b.x + c.x + d.x) / 4, pz = (a.z + b.z + c.z + d.z) / 4;
    const auto mid = settle::triangleAt(g, px, pz);
    ASSERT_TRUE(mid);
    float x = 0, z = 0;
    for (const auto &k : *mid) {
        const grid::GridVertex q = g.at(k.column, k.row);
        x += k.weight * q.x, z += k.weight * q.z;
    }
    EXPECT_NEAR(x, px, 1e-3f);
    EXPECT_NEAR(z, pz, 1e-3f);
    // 10 m outside the first column: nothing.
    EXPECT_FALSE(settle::triangleAt(g, g.origin[0] - 10, g.origin[1] + 100));
}

heightfield::Heightfield fieldOf(uint64_t width, uint64_t height, std::vector<uint8_t> flags, float fill) {
    heightfield::Heightfield h;
    h.tiles = heightfield::Tiles::numbered(flags, width, height);
    h.values.assign(h.tiles.storedVertices, fill);
    h.defaultHeight = -100;
    return h;
}

TEST(Heightfield, SamplesBilinearlyAndClampsToTheBorder) {
    // Two tiles across, one down; the right tile missing.
    heightfield::Heightfield h = fieldOf(30, 20, {1, 0}, 0);
    for (uint64_t r = 0; r < 24; ++r)
        for (uint64_t c = 0; c < 24; ++c) h.values[r * 24 + c] = float(c) + 100 * float(r);
    EXPECT_FLOAT_EQ(h.sample(9 * 2.5f, 9 * 3.25f), 2.5f + 325);
    // Left of and above the raster: the border column and row.
    EXPECT_FLOAT_EQ(h.sample(-50, -50), 0);
    EXPECT_FLOAT_EQ(h.sample(-50, 9 * 2), 200);
    // A cell across the tile seam blends the stored column 23 with the default height.
    EXPECT_FLOAT_EQ(h.sample(9 * 23.5f, 0), 0.5f * 23 + 0.5f * -100);
    // Over the missing tile: exactly the default height.
    EXPECT_EQ(h.sample(9 * 26, 9 * 5), -100);
    // On and beyond the far border: 0.001 of a cell inside, never past the raster.
    heightfield::Heightfield flat = fieldOf(20, 20, {1}, 7);
    EXPECT_FLOAT_EQ(flat.sample(9 * 19, 9 * 19), 7);
    EXPECT_FLOAT_EQ(flat.sample(1e9f, 1e9f), 7);
    EXPECT_FLOAT_EQ(flat.sample(NAN, 0), 7);
}

TEST(Heightfield, CellsWalkTheStoredTilesInsideTheRaster) {
    const heightfield::Heightfield h = fieldOf(30, 30, {0, 1, 1, 0}, 0);
    std::vector<std::array<uint64_t, 3>> seen;
    h.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) { seen.push_back({c, r, e}); });
    // Tile 1 (columns 24..29 of rows 0..23) then tile 2 (columns 0..23 of rows 24..29).
    ASSERT_EQ(seen.size(), 6u * 24 + 24u * 6);
    EXPECT_EQ(seen.front(), (std::array<uint64_t, 3> {24, 0, 0}));
    EXPECT_EQ(seen[6], (std::array<uint64_t, 3> {24, 1, 24}));
    EXPECT_EQ(seen[144], (std::array<uint64_t, 3> {0, 24, 576}));
    for (const auto &s : seen) EXPECT_LT(s[0], 30u);
    EXPECT_EQ(seen.size(), 288u);
    const heightfield::Heightfield none = fieldOf(30, 30, {0, 0, 0, 0}, 0);
    size_t count = 0;
    none.tiles.cells([&](uint64_t, uint64_t, uint64_t) { ++count; });
    EXPECT_EQ(count, 0u);
}

} // namespace
