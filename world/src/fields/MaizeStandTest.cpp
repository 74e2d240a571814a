// A maize stand on a field of the scenery: its top surface over the plantable lattice, the dressed
// edges and the plant tops by the road, in that order; coarser in a dense scene; nothing where the
// lattice never meets the crop.
#include "fields/MaizeStand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "furniture/TestCourse.h"
#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;
using test_course::roadAlongZ100;

namespace {

// Maize cover of 3 m cells over the grid, one field over the given box.
scenery::SceneryData maizeOver(float x0, float z0, float x1, float z1, float rowAngle = 0.3f) {
    scenery::SceneryData d;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, 13);
    d.heights.assign(90 * 90, 0);
    scenery::Field f;
    f.points = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
    f.bounds = {x0, z0, x1, z1};
    f.rowAngle = rowAngle;
    f.coverClass = 13;
    d.fields.push_back(f);
    return d;
}

struct Stand {
    grid::Grid grid = roadAlongZ100(100, 0.75f);
    scenery::SceneryData data;
    look::Look look = look::Look::builtIn(false);
    std::vector<mesh::Vertex> build(bool dense = false) const {
        const scenery::Scenery placed(data, 0, 0);
        std::vector<mesh::Vertex> out;
        maize::stand(placed, data.fields[0], grid, {look, 7, dense}, out);
        return out;
    }
};

bool liftedTop(const mesh::Vertex &v) { return v.extra.x == 16 && v.extra.w == 1.9f; }

TEST(MaizeStand, TopsThenEdgesThenPlantTopsByTheRoad) {
    Stand s;
    s.data = maizeOver(30, 110, 89, 121.5f);
    const auto v = s.build();
    ASSERT_FALSE(v.empty());
    // The top surface comes first: material 17 with the row angle in y.
    size_t tops = 0;
    while (tops < v.size() && v[tops].extra.y == 0.3f) ++tops;
    ASSERT_GT(tops, 0u);
    EXPECT_EQ(tops % 3, 0u);
    const float fx = 30, fz = 110;
    for (size_t i = 0; i < tops; ++i) {
        const mesh::Vertex &t = v[i];
        EXPECT_NEAR(t.extra.x, 17 + 0.4f * 0.25f, 1e-5f);
        const float dx = t.position.x - fx, dz = t.position.z - fz;
        EXPECT_NEAR(t.extra.z, dx * std::cos(0.3f) + dz * std::sin(0.3f), 1e-3f);
        EXPECT_NEAR(t.extra.w, dz * std::cos(0.3f) - dx * std::sin(0.3f), 1e-3f);
        EXPECT_GT(t.normal.y, 0.9f);
        // Between the rim (1.89 h) and the tops (2.7 h), h within 1 ± 0.35.
        EXPECT_GT(t.position.y, 1.89f * 0.6f);
        EXPECT_LT(t.position.y, 2.7f * 1.4f);
    }
    // A lattice corner inside the field stands at the plant tops' height.
    size_t corners = 0;
    for (size_t i = 0; i < tops; ++i) {
        const float x = v[i].position.x, z = v[i].position.z;
        if (x != 60 || z != 113) continue;
        ++corners;
        const float h = 1 + 0.45f * (mesh::fbm(2, 7 ^ 0x3a60, 0.03f * x, 0.03f * z) - 0.5f) +
                        0.25f * (mesh::fbm(2, 7 ^ 0x3a61, 0.12f * x, 0.12f * z) - 0.5f);
        const float r = mesh::fbm(2, 7 ^ 0x3a12, 0.35f * x, 0.35f * z);
        EXPECT_NEAR(v[i].position.y, 2.7f * h * (0.88f + 0.06f * (r - 0.5f)), 1e-4f);
    }
    EXPECT_GT(corners, 0u);
    // Then the dressing: cards, plants, backstops and soil; the plant tops come last.
    size_t markers[3] = {0, 0, 0};
    for (size_t i = tops; i < v.size(); ++i) {
        markers[0] += v[i].extra.x == 16;
        markers[1] += v[i].extra.y == 100;
        markers[2] += v[i].extra.y == 200;
    }
    EXPECT_GT(markers[0], 0u);
    EXPECT_GT(markers[1], 0u);
    EXPECT_EQ(markers[2], 2 * markers[1]);
    // Every full 3 m cell lies within 80 m of the road: 19 × 3 of them, one plant top each.
    size_t lifted = 0;
    for (const auto &x : v) lifted += liftedTop(x);
    EXPECT_EQ(lifted, 57u * 6);
    EXPECT_TRUE(liftedTop(v[v.size() - 6]));
    // Nothing nearer the road than its clearance.
    for (const auto &x : v) EXPECT_GT(x.position.z, 100 + 4.4f - 1e-3f);
}

TEST(MaizeStand, ADenseSceneTakesSixMetreCellsAndFourTopsEach) {
    Stand s;
    s.data = maizeOver(30, 110, 89, 121.5f);
    const auto v = s.build(true);
    size_t lifted = 0;
    for (const auto &x : v) lifted += liftedTop(x);
    // Nine full 6 m cells, all within 25 m of the road.
    EXPECT_EQ(lifted, 9u * 4 * 6);
}

TEST(MaizeStand, NothingWhereTheLatticeNeverMeetsTheCrop) {
    Stand s;
    // Maize on a strip 2 m wide, between the 3 m samples at x = 30 and 33, of a wider parcel.
    s.data = maizeOver(30, 130, 90, 160);
    s.data.cell = 1, s.data.columns = s.data.rows = s.data.tile = 270;
    s.data.cover.assign(270 * 270, 3);
    s.data.heights.assign(270 * 270, 0);
    for (uint32_t r = 0; r < 270; ++r) s.data.cover[r * 270 + 31] = s.data.cover[r * 270 + 32] = 13;
    EXPECT_TRUE(s.build().empty());
    // The same strip 4 m wide reaches the samples at x = 33.
    for (uint32_t r = 0; r < 270; ++r) s.data.cover[r * 270 + 33] = s.data.cover[r * 270 + 34] = 13;
    EXPECT_FALSE(s.build().empty());
    // Maize cover nowhere: nothing either.
    s.data = maizeOver(30, 120, 90, 180);
    s.data.cover.assign(s.data.cover.size(), 3);
    EXPECT_TRUE(s.build().empty());
    // Off the built ground entirely.
    s.data = maizeOver(400, 400, 460, 460);
    s.data.columns = s.data.rows = 200; // the raster reaches there, unstored
    EXPECT_TRUE(s.build().empty());
}

TEST(MaizeStand, AHugeFieldBoxWalksOnlyTheBuiltGround) {
    // A parcel whose box spans 200 km: only the lattice over the raster and the grid is walked.
    Stand s;
    s.data = maizeOver(-1e5f, 110, 1e5f, 121.5f);
    s.data.fields[0].points = {{30, 110}, {89, 110}, {89, 121.5f}, {30, 121.5f}};
    const auto v = s.build();
    EXPECT_FALSE(v.empty());
}

TEST(MaizeStand, TheLightLooksMaizeGivesTheCardTint) {
    const Vec3 t = maize::cardTint(look::Color {0x5d8a2c}.lin());
    EXPECT_NEAR(t.x, 0.67f, 1e-5f);
    EXPECT_NEAR(t.y, 0.78f, 1e-5f);
    EXPECT_NEAR(t.z, 0.72f, 1e-5f);
}

TEST(MaizeStand, TheSameFieldBuildsTheSameBytes) {
    Stand s;
    s.data = maizeOver(20, 108, 120, 200, 1.1f);
    const auto a = s.build(), b = s.build();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(mesh::Vertex)), 0);
}

} // namespace
