#include "terrain/RealColors.h"
#include "terrain/TerrainColor.h"
#include "terrain/Verges.h"
#include "terrain/base/SurfaceSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

// Ground of 48 × 48 stored vertices rising 0.1 m per metre eastward, around a route along z.
struct Scene {
    grid::Grid grid;
    route::Route route;
    assembly::Inputs inputs;
    Scene() {
        grid.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 48, 48);
        grid.vertices.resize(grid.tiles.storedVertices);
        grid.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
            grid::GridVertex &v = grid.vertices[e];
            v.x = 9.0f * float(c) + grid::jitterX(grid.seed, c, r);
            v.z = 9.0f * float(r) + grid::jitterZ(grid.seed, c, r);
            v.y = 0.1f * v.x;
            v.margin = v.x < 260 ? 50.0f : -50.0f; // the band ends 40 m east of the road
            v.routeDistance = std::fabs(v.x - 216);
        });
        for (int i = 0; i <= 50; ++i) route.points.push_back({216, 21.6f, 100 + 4.0f * float(i)});
        route.distances.assign(route.points.size(), 0);
        for (size_t i = 1; i < route.points.size(); ++i) route.distances[i] = route.distances[i - 1] + 4;
        route.length = route.distances.back();
        route.grades.assign(route.points.size(), 0);
        inputs.look = look::Look::builtIn(false);
    }
};

TEST(Verges, GroundAcrossBothSidesAndTheLowestBesideTheRoad) {
    const Scene s;
    const auto pairs = surface::verges(s.route, s.grid, {}, s.inputs);
    ASSERT_EQ(pairs.size(), s.route.points.size());
    // Travelling south (+z) the normal (−dz, dx) points west: side −1 is east, uphill.
    const auto &[east, west] = pairs[10];
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(east.heights[size_t(k)], 0.1f * (216 + 5.3f + float(k)), 1e-3f) << k;
        EXPECT_NEAR(west.heights[size_t(k)], 0.1f * (216 - 5.3f - float(k)), 1e-3f) << k;
    }
    const surface::Sample at = surface::surfaceAt(s.grid, 216 + 5.3f, s.route.points[10].z);
    const Vec3 expected = surface::terrainColor(s.inputs, at.y - at.road, 1 / std::sqrt(at.slope * at.slope + 1), at.routeDistance, at.x, at.z);
    EXPECT_NEAR(east.colour.x, expected.x, 1e-6f);
    const auto lowest = surface::vergeHeights(s.route, s.grid);
    ASSERT_EQ(lowest.size(), s.route.points.size());
    // Side A (dz, −dx) is east here: its lowest is the nearest, 3.8 m out.
    EXPECT_NEAR(lowest[10].first, 0.1f * (216 + 3.8f), 1e-3f);
    EXPECT_NEAR(lowest[10].second, 0.1f * (216 - 5.3f), 1e-3f);
}

TEST(Verges, OutlinesPressTheVergeNeverRaiseItAndNoGroundStaysNone) {
    Scene s;
    // A keep-clear square over the east side of point 10; its box grown by 1 m.
    surface::Outline o;
    const float z = s.route.points[10].z;
    o.points = {{219, z - 3}, {240, z - 3}, {240, z + 3}, {219, z + 3}};
    o.box = {218, z - 4, 241, z + 4};
    const auto pressed = surface::verges(s.route, s.grid, {o}, s.inputs);
    // Pressed to 0.13 m above the route point (21.6 + 0.13) where the ground stood higher.
    for (float h : pressed[10].first.heights) EXPECT_FLOAT_EQ(h, 21.6f + 0.25f - 0.12f);
    // Lower ground inside an outline keeps its height.
    surface::Outline west = o;
    for (auto &p : west.points) p[0] = 432 - p[0];
    west.box = {191, z - 4, 214, z + 4};
    const auto kept = surface::verges(s.route, s.grid, {west}, s.inputs);
    EXPECT_NEAR(kept[10].second.heights[0], 0.1f * (216 - 5.3f), 1e-3f);
    // Beyond the band: no ground, inside an outline or not, and the plain verge colour there.
    for (auto &v : s.grid.vertices) v.margin = -1;
    const auto bare = surface::verges(s.route, s.grid, {o}, s.inputs);
    for (float h : bare[10].first.heights) EXPECT_EQ(h, -3.4028235e38f);
    const Vec3 verge = s.inputs.look.color(look::Key::verge).lin();
    EXPECT_EQ(bare[10].first.colour.x, verge.x);
}

TEST(Verges, OnRealSceneryTheVergeTakesTheLandCoverColour) {
    Scene s;
    // A field of class 3 under the whole ground, in one raster tile of 1 m cells.
    scenery::SceneryData d;
    d.cell = 1, d.columns = 500, d.rows = 500, d.tile = 500;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(size_t(500) * 500, 3);
    d.heights.assign(d.cover.size(), 0);
    const scenery::Scenery sc(d, 0, 0);
    s.inputs.scenery = &sc;
    const auto pairs = surface::verges(s.route, s.grid, {}, s.inputs);
    const surface::Sample at = surface::surfaceAt(s.grid, 216 + 5.3f, s.route.points[10].z);
    ASSERT_TRUE(at.found);
    const float ny = 1 / std::sqrt(at.slope * at.slope + 1);
    const Vec3 field = *real::coverColor(nullptr, s.inputs, ny, at.routeDistance, at.x, at.z);
    const Vec3 east = pairs[10].first.colour;
    EXPECT_NEAR(east.x, field.x, 1e-6f);
    EXPECT_NEAR(east.y, field.y, 1e-6f);
    EXPECT_NEAR(east.z, field.z, 1e-6f);
    // Without the verge's dust and the wobble it is the field's own green, not the meadow.
    s.inputs.look.set("verge_mix", 0.0f);
    s.inputs.look.set("ground_variation", 0.0f);
    const Vec3 bare = surface::verges(s.route, s.grid, {}, s.inputs)[10].first.colour;
    const Vec3 green = s.inputs.look.color(look::Key::field_green).lin();
    EXPECT_NEAR(bare.x, green.x, 1e-6f);
    EXPECT_NEAR(bare.y, green.y, 1e-6f);
    EXPECT_NEAR(bare.z, green.z, 1e-6f);
}

} // namespace
