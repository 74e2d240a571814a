#include "terrain/far/Land.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace land_test {

constexpr uint32_t kSeed = 7;

float flat(uint32_t, uint32_t) { return 40; }

struct Built {
    std::unique_ptr<test_fields::TestFarField> f;
    Heights heights;
    RoadIndex index;
    Land land;
};

// A 12 km square of 200 m cells around a short route at its centre.
Built landOf(look::Look look, float (*height)(uint32_t, uint32_t) = flat, float cell = 200, uint32_t nodes = 61) {
    const float half = cell * float(nodes - 1) / 2;
    auto f = farFieldOf(nodes, nodes, cell, -half, -half, height);
    const std::vector<Vec3> route {{-50, 3, 0}, {50, 3, 0}};
    Heights h = Heights::blend(route, f->field, 1);
    RoadIndex index(route, false);
    Land land = Land::build(h, index, look, kSeed);
    return {std::move(f), std::move(h), std::move(index), std::move(land)};
}

TEST(FarLand, HeightsDepthAndFadePerNode) {
    const Built b = landOf(look::Look::builtIn(false));
    const Land &l = b.land;
    ASSERT_EQ(l.cols, 61u);
    ASSERT_EQ(l.heights.size(), 61u * 61u);
    const size_t centre = 30 * 61 + 30, corner = 0;
    // Flat far ground: the route's height everywhere, lifted 0.2 m.
    EXPECT_NEAR(l.heights[centre], 3.2f, 1e-4f);
    EXPECT_NEAR(l.heights[corner], 3.2f, 1e-4f);
    EXPECT_EQ(l.inside[centre], b.index.inside(kSeed, 0, 0));
    EXPECT_GT(l.inside[centre], 0);
    EXPECT_LT(l.inside[corner], -90);
    // The field's middle shows, all four corners are gone whatever the noise.
    EXPECT_EQ(l.fade[centre], 0.0f);
    for (size_t i : {size_t(0), size_t(60), size_t(60 * 61), size_t(61 * 61 - 1)}) EXPECT_EQ(l.fade[i], 1.0f) << i;
    // Fading sets in within the outer 2.4 km or so.
    const size_t edgeRow = 30 * 61;
    EXPECT_GT(l.fade[edgeRow + 1], 0.5f);
    EXPECT_EQ(l.fade[edgeRow + 15], 0.0f);
    for (const Vec3 &n : l.normals) ASSERT_EQ(n.y, 1.0f);
}

TEST(FarLand, FadeMatchesItsNoisyRectangle) {
    const Built b = landOf(look::Look::builtIn(false));
    const Land &l = b.land;
    // Node (2, 30): 400 m inside the west edge, on the middle row.
    const float x = l.nodeX(2), z = l.nodeZ(30);
    const float n = mesh::fbm(3, kSeed ^ 0xFA4u, x * 0.0011f, z * 0.0011f);
    const float e = (-6000 + 1500 - x) - 1500; // signed distance to the shrunk rectangle, less 1500
    const float t = std::clamp(((n - 0.5f) * 500 - e - 900) / -840.0f, 0.0f, 1.0f);
    EXPECT_NEAR(l.fade[30 * 61 + 2], t * t * (3 - 2 * t), 1e-5f);
}

float ridge(uint32_t c, uint32_t) { return c == 35 ? 400.0f : 0.0f; }

TEST(FarLand, SunIsBlockedBehindARidge) {
    look::Look look = look::Look::builtIn(false);
    // Low sun in the east (azimuth 90): a ridge at column 35 shades the land just west of it.
    look.set("sun_azimuth_deg", 90.0f);
    look.set("sun_elevation_deg", 10.0f);
    const Built b = landOf(look, ridge);
    const Land &l = b.land;
    EXPECT_LT(l.sun[20 * 61 + 33], 0.05f);
    EXPECT_EQ(l.sun[20 * 61 + 40], 1.0f); // east of the ridge: lit
    EXPECT_EQ(l.sun[20 * 61 + 5], 1.0f);  // far beyond its shadow
    // The ridge's flanks face away from it.
    EXPECT_LT(l.normals[20 * 61 + 34].x, 0.0f);
    EXPECT_GT(l.normals[20 * 61 + 36].x, 0.0f);
}

TEST(FarLand, SunOverheadOrHugeCellsLightEverything) {
    look::Look overhead = look::Look::builtIn(false);
    overhead.set("sun_elevation_deg", 90.0f);
    for (const Land &l : {landOf(overhead, ridge).land, landOf(look::Look::builtIn(false), ridge, 3334, 9).land})
        for (float s : l.sun) ASSERT_EQ(s, 1.0f);
}

TEST(FarLand, SamplersAndCoverLookups) {
    const std::vector<float> v {0, 1, 2, 3};
    EXPECT_FLOAT_EQ(Land::grid(2, 2, v, 0.5f, 0.5f), 1.5f);
    EXPECT_NEAR(Land::grid(2, 2, v, 9, 9), 3 * 0.999f * 0.999f + 2 * 0.001f * 0.999f + 1 * 0.999f * 0.001f, 1e-4f);
    auto f = farFieldOf(3, 3, 10, 0, 0, flat, 2, 1);
    f->data.cover[5] = 8; // row 1, column 1 of the 4 × 4 raster of 5 m cells
    EXPECT_EQ(coverAt(f->field, 7, 7), 8);
    EXPECT_EQ(coverAt(f->field, 2, 2), 1);
    EXPECT_EQ(coverAt(f->field, -0.1f, 2), -1);
    EXPECT_EQ(coverAt(f->field, 20, 2), -1); // exactly on the far border: outside
    EXPECT_EQ(coverAt(f->field, 19.9f, 19.9f), 1);
}

TEST(FarLand, ColoursFollowTheCoverAndTurnToCliffOnSteepGround) {
    look::Look look = look::Look::builtIn(false);
    auto water = [](uint32_t, uint32_t) { return 10.0f; };
    Built b = landOf(look, +water);
    // All cover class 1: meadow; then class 12 is water's colour shaded.
    const Vec3 meadow = b.land.colors[30 * 61 + 30];
    std::fill(b.f->data.cover.begin(), b.f->data.cover.end(), uint8_t(12));
    const Land wet = Land::build(b.heights, b.index, look, kSeed);
    const Vec3 w = wet.colors[30 * 61 + 30], lin = look.color(look::Key::water).lin();
    // Same shade on every channel: the colour is the water colour scaled.
    EXPECT_NEAR(w.x / lin.x, w.z / lin.z, 1e-3f);
    EXPECT_NEAR(w.y / lin.y, w.z / lin.z, 1e-3f);
    EXPECT_NE(meadow, w);
    // Ground rising 2 m per metre (normal y 0.447) is 85 % cliff.
    auto steep = [](uint32_t c, uint32_t) { return 400.0f * float(c); };
    Built s = landOf(look, +steep);
    std::fill(s.f->data.cover.begin(), s.f->data.cover.end(), uint8_t(12));
    const Land rock = Land::build(s.heights, s.index, look, kSeed);
    const Vec3 r = rock.colors[30 * 61 + 30];
    const Vec3 mixed = lin * 0.15f + look.color(look::Key::cliff).lin() * 0.85f;
    EXPECT_NEAR(rock.normals[30 * 61 + 30].y, 0.4472136f, 1e-5f);
    EXPECT_NEAR(r.x / mixed.x, r.z / mixed.z, 1e-3f);
    EXPECT_NEAR(r.y / mixed.y, r.z / mixed.z, 1e-3f);
}

} // namespace land_test
