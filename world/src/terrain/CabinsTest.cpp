#include "terrain/BuildParts.h"
#include "terrain/Cabins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace {

heightfield::Heightfield fieldOver(const grid::Grid &g) {
    heightfield::Heightfield h;
    h.tiles = g.tiles;
    h.values.assign(g.tiles.storedVertices, 0);
    h.sunDirection = {0.3f, 0.5f, 0.8f};
    return h;
}

assembly::Inputs night() {
    assembly::Inputs in;
    in.look = look::Look::builtIn(true);
    in.dark = 1;
    return in;
}

TEST(CabinPlacement, HamletsOnGentleOpenGroundBesideTheRoad) {
    const grid::Grid g = test_course::openCountry(30);
    const auto placed = cabins::place(g, fieldOver(g), night());
    ASSERT_GT(placed.size(), 0u);
    EXPECT_LT(placed.size(), 15u * 15); // thinned, at most one per 54 m block
    for (const cabins::Cabin &c : placed) {
        // Flat ground: the plan faces v = (1, 0), its length along z; a 3.3 m wall, 0.3 m sunk.
        EXPECT_EQ(c.widthAxis.x, 1);
        EXPECT_EQ(c.lengthAxis.z, 1);
        EXPECT_FLOAT_EQ(c.wallHeight, 3.3f);
        EXPECT_FLOAT_EQ(c.position.y, -0.3f);
        EXPECT_EQ(c.column, uint64_t(c.position.x / 9));
        EXPECT_FLOAT_EQ(c.shade, 0); // nothing stands between it and the sun
    }
    // Just over 16 m from the road is near enough, just over 60 m too far (the sample's distance
    // is interpolated, so the exact edges would hang on rounding).
    EXPECT_EQ(cabins::place(test_course::openCountry(16.01f), fieldOver(g), night()).size(), placed.size());
    EXPECT_TRUE(cabins::place(test_course::openCountry(60.01f), fieldOver(g), night()).empty());
    EXPECT_TRUE(cabins::place(test_course::openCountry(15.99f), fieldOver(g), night()).empty());
}

TEST(CabinMesh, WallsGablesRoofAndLitWindows) {
    cabins::Cabin c;
    c.position = {100, 5, 50};
    c.widthAxis = {0.6f, 0, 0.8f};
    c.lengthAxis = {-0.8f, 0, 0.6f};
    c.wallHeight = 4;
    c.wallColour = {0.5f, 0.4f, 0.3f};
    c.roofColour = {0.3f, 0.1f, 0.1f};
    c.shade = 0.25f;
    const look::Look dark = look::Look::builtIn(true);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Glow> glows;
    cabins::build(c, dark, v, glows);
    ASSERT_EQ(v.size(), 78u);
    ASSERT_EQ(glows.size(), 2u);
    EXPECT_EQ(glows[0].value, 1);
    EXPECT_FLOAT_EQ(glows[0].size, 2.4f);
    const Vec3 middle {100, 7, 50};
    for (size_t i = 0; i < 78; i += 3) {
        const Vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3;
        // Every face looks away from the box: walls, gables, roof and windows alike.
        EXPECT_GT(dot(v[i].normal, centroid - (i < 42 ? middle : Vec3 {100, 5, 50})), 0) << i;
        EXPECT_EQ(v[i].extra.x, i < 42 ? 0.0f : 5.0f) << i;
        if (i < 42) {
            EXPECT_EQ(v[i].extra.y, 0.25f);
        }
    }
    // The roof overhangs the gables by 0.5 m: its ridge is 4.7 m from the centre along u.
    float along = 0;
    for (size_t i = 30; i < 42; ++i) along = std::max(along, std::fabs(dot(v[i].position - c.position, c.lengthAxis)));
    EXPECT_NEAR(along, 4.7f, 1e-4f);
    // A black window light leaves the windows in place, dark.
    look::Look black = dark;
    black.set("window_light", uint32_t(0));
    std::vector<mesh::Vertex> unlit;
    std::vector<mesh::Glow> still;
    cabins::build(c, black, unlit, still);
    ASSERT_EQ(unlit.size(), 78u);
    EXPECT_EQ(unlit[60].color.x, 0);
    EXPECT_EQ(still.size(), 2u);
}

route::Route hilly() {
    route::Route r;
    for (int i = 0; i <= 1500; ++i)
        r.points.push_back({2.0f * float(i), 20 * std::sin(float(i) * 0.004f), 200 * std::sin(float(i) * 0.002f)});
    r.distances.assign(r.points.size(), 0);
    for (size_t i = 1; i < r.points.size(); ++i)
        r.distances[i] = r.distances[i - 1] + std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
    r.length = r.distances.back();
    r.grades.assign(r.points.size(), 0);
    return r;
}

TEST(CabinPlacement, OnlyTheDarkCountrysideWithoutSceneryGetsCabins) {
    Params params;
    params.look = look::Look::builtIn(true);
    params.dark = 1;
    const Parts dark = buildParts(hilly(), params, nullptr, 2);
    size_t cabinSources = 0;
    for (const auto &s : dark.sources) cabinSources += s.kind == 16;
    EXPECT_GT(cabinSources, 0u);
    EXPECT_EQ(dark.glows.size(), 2 * cabinSources);
    params.dark = 0;
    const Parts light = buildParts(hilly(), params, nullptr, 2);
    EXPECT_TRUE(light.glows.empty());
    for (const auto &s : light.sources) EXPECT_NE(s.kind, 16);
    // The same dark build on one worker and on eight: the same bytes.
    params.dark = 1;
    const Parts eight = buildParts(hilly(), params, nullptr, 8);
    ASSERT_EQ(eight.vertices.size(), dark.vertices.size());
    EXPECT_EQ(std::memcmp(eight.vertices.data(), dark.vertices.data(), dark.vertices.size() * sizeof(mesh::Vertex)), 0);
    EXPECT_EQ(eight.glows.size(), dark.glows.size());
}

} // namespace
