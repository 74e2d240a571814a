/*
 * Checks the class table, raster lookup, triangle colouring and smoothed normals on small
 * hand-made rasters and grids. The colour tests switch off the verge and the variation through
 * CoverFixture, then turn on one effect at a time. Where noise or a hash takes part, the expected
 * value is worked out again with the same seed mask and scale as coverColor, so those constants
 * must change in both places together.
 */
#include "terrain/RealColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;

namespace real_colors_test {

// A land-cover raster of `n` × `n` cells of 1 m from (0, 0), in one tile, classes by cell.
scenery::SceneryData raster(uint32_t n, const std::function<uint8_t(uint32_t, uint32_t)> &cls) {
    scenery::SceneryData d;
    // With the tile as wide as the raster, a single tile holds all the cells, and cell (c, r) lies
    // at r * n + c.
    d.cell = 1, d.columns = n, d.rows = n, d.tile = n;
    d.tiles[{0, 0}] = 0;
    d.cover.resize(size_t(n) * n);
    d.heights.assign(size_t(n) * n, 0);
    for (uint32_t r = 0; r < n; ++r)
        for (uint32_t c = 0; c < n; ++c) d.cover[r * n + c] = cls(c, r);
    return d;
}

Vec3 lin(const look::Look &l, look::Key k) { return l.color(k).lin(); }

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-6);
    EXPECT_NEAR(a.y, b.y, 1e-6);
    EXPECT_NEAR(a.z, b.z, 1e-6);
}

// Classes 0 and 1 give the base colour back, and the others mix in colours of the look. Class 9 is
// tried at both ends of the last argument: pure lawn at 0, a quarter of the base at 1.
TEST(RealClassColor, FollowsTheTable) {
    const look::Look L = look::Look::builtIn(false);
    const Vec3 base {0.2f, 0.4f, 0.1f};
    using look::Key;
    expectNear(real::classColor(0, base, L, 0.3f), base);
    expectNear(real::classColor(1, base, L, 0.3f), base);
    expectNear(real::classColor(2, base, L, 0), base * 0.45f + lin(L, Key::dry_grass) * 0.55f);
    expectNear(real::classColor(8, base, L, 0), lin(L, Key::forest_floor));
    expectNear(real::classColor(9, base, L, 0), lin(L, Key::lawn));
    expectNear(real::classColor(9, base, L, 1), lin(L, Key::lawn) * 0.75f + base * 0.25f);
    expectNear(real::classColor(13, base, L, 0), lin(L, Key::field_maize) * 0.55f + lin(L, Key::field_soil) * 0.45f);
    expectNear(real::classColor(16, base, L, 0), lin(L, Key::field_potato) * 0.7f + lin(L, Key::field_soil) * 0.3f);
    expectNear(real::classColor(17, base, L, 0), lin(L, Key::field_ley));
}

TEST(RealClassAt, ReadsTheRasterAndMapsUnknownBytesToZero) {
    // Each byte is its own cell number, so (1.5, 2.5) in column 1, row 2 must read 2 * 4 + 1 = 9.
    const scenery::SceneryData d = raster(4, [](uint32_t c, uint32_t r) { return uint8_t(c == 3 ? 200 : r * 4 + c); });
    EXPECT_EQ(real::classAt(d, 1.5f, 2.5f), 9);
    EXPECT_EQ(real::classAt(d, 3.5f, 0.5f), 0); // a byte of 200
    // One step off each side: -0.5 floors to cell -1, and 4.0 is the first position past the last
    // cell.
    EXPECT_FALSE(real::classAt(d, -0.5f, 0.5f));
    EXPECT_FALSE(real::classAt(d, 4.0f, 0.5f));
    EXPECT_FALSE(real::classAt(d, NAN, 0.5f));
    // Finite but far outside a 64-bit integer, so it has to be refused before the cast.
    EXPECT_FALSE(real::classAt(d, -1.6e29f, 0.5f));
    scenery::SceneryData none;
    EXPECT_FALSE(real::classAt(none, 0.5f, 0.5f));
}

// The members' order matters: sc is built from data, and in points at sc. A copied fixture would
// still point at the sc of the one it was copied from.
struct CoverFixture {
    scenery::SceneryData data;
    scenery::Scenery sc;
    assembly::Inputs in;
    explicit CoverFixture(scenery::SceneryData d) : data(std::move(d)), sc(data, 0, 0) {
        in.look = look::Look::builtIn(false);
        in.scenery = &sc;
        // No verge, no variation: the class colours show bare.
        in.look.set("verge_mix", 0.0f);
        in.look.set("ground_variation", 0.0f);
    }
};

TEST(RealCoverColor, TwoCornerSamplesAgreeingOutvoteTheCentre) {
    // Centre cell class 3; the three corner-ward samples at 0.33 centre + 0.67 corner fall in
    // the cells of the corners' classes.
    struct Case {
        uint8_t c, f, g, expected;
    };
    // The cases cover each pair of agreeing samples (first and second, second and third, first and
    // third), three different samples, and a pair that agrees with the centre.
    for (const Case k : {Case {5, 5, 3, 5}, Case {5, 4, 3, 3}, Case {3, 3, 5, 3}, Case {4, 5, 5, 5}, Case {4, 3, 4, 4}}) {
        // Cells: (5, 5) the centre; (0, 5), (10, 5), (5, 0) the three corners' samples.
        CoverFixture f(raster(12, [&](uint32_t c, uint32_t r) {
            if (r == 5 && c < 3) return k.c;
            if (r == 5 && c > 7) return k.f;
            if (r < 3) return k.g;
            return uint8_t(3);
        }));
        // Two corners lie off the raster on purpose. The pull towards the centre brings their
        // samples in: 0.33 * 5.5 + 0.67 * -1.5 = 0.81, and for 11.5 it gives 9.52.
        const std::array<Vec3, 3> corners {Vec3 {-1.5f, 0, 5.5f}, Vec3 {11.5f, 0, 5.5f}, Vec3 {5.5f, 0, -1.5f}};
        // A flat face 100 m from the route has no share of cliff or verge, so the class colour is
        // compared alone.
        const auto colour = real::coverColor(&corners, f.in, 1, 100, 5.5f, 5.5f);
        ASSERT_TRUE(colour);
        const float v = mesh::fbm(2, f.in.seed ^ 0x21u, 0.011f * 5.5f, 0.011f * 5.5f);
        const Vec3 base = lin(f.in.look, look::Key::meadow) * (1 - v) + lin(f.in.look, look::Key::meadow_lush) * v;
        expectNear(*colour, real::classColor(k.expected, base, f.in.look, v));
    }
}

// The corners may be null here, as the missing scenery is noticed before anything else is read.
TEST(RealCoverColor, NothingWithoutScenery) {
    assembly::Inputs in;
    in.look = look::Look::builtIn(false);
    EXPECT_FALSE(real::coverColor(nullptr, in, 1, 0, 0, 0));
}

TEST(RealCoverColor, CliffVergeAndVariation) {
    // Class 3 takes its colour from field_green without the base, so the meadow noise stays out of
    // the expected values.
    scenery::SceneryData d = raster(8, [](uint32_t, uint32_t) { return uint8_t(3); });
    // The raster then runs from -4 to 4 on both axes, so that -1.9 is still on it.
    d.origin = {-4, -4};
    CoverFixture f(std::move(d));
    const Vec3 field = lin(f.in.look, look::Key::field_green), cliff = lin(f.in.look, look::Key::cliff);
    expectNear(*real::coverColor(nullptr, f.in, 1, 100, 2.5f, 2.5f), field);
    // A face of normal y 0.42 is full cliff at 85 %.
    expectNear(*real::coverColor(nullptr, f.in, 0.42f, 100, 2.5f, 2.5f), field * 0.15f + cliff * 0.85f);
    // On the road's edge (6 m) the verge takes its whole share.
    f.in.look.set("verge_mix", 0.5f);
    expectNear(*real::coverColor(nullptr, f.in, 1, 6, 2.5f, 2.5f), field * 0.5f + lin(f.in.look, look::Key::verge) * 0.5f);
    f.in.look.set("verge_mix", 0.0f);
    // The variation's 2 m squares truncate toward zero: −1.9 and 1.9 share lattice column 0.
    f.in.look.set("ground_variation", 0.2f);
    // z = 2.5 halves to 1.25, hence row 1. A variation of 0.2 makes the factor 0.2 * h + 1 - 0.1.
    const float h = mesh::hash01(f.in.seed ^ 0x1234u, 0, 1);
    expectNear(*real::coverColor(nullptr, f.in, 1, 100, 1.9f, 2.5f), field * (0.2f * h + 0.9f));
    expectNear(*real::coverColor(nullptr, f.in, 1, 100, -1.9f, 2.5f), field * (0.2f * h + 0.9f));
}

// The same forest cell is coloured twice: with dense unset it is the plain forest floor, with
// dense set it is the darkened mix of two tints.
TEST(RealCoverColor, DenseForestFloorIsMottled) {
    CoverFixture f(raster(8, [](uint32_t, uint32_t) { return uint8_t(8); }));
    const Vec3 plain = *real::coverColor(nullptr, f.in, 1, 100, 2.5f, 2.5f);
    expectNear(plain, lin(f.in.look, look::Key::forest_floor));
    f.in.dense = 1;
    const Vec3 F = lin(f.in.look, look::Key::forest_floor);
    const float N = mesh::fbm(2, f.in.seed ^ 0xF10u, 0.07f * 2.5f, 0.07f * 2.5f);
    const float n = smoothstep01((N - 0.35f) / 0.3f);
    const Vec3 want = (Vec3 {0.82f * F.x, F.y, 0.78f * F.z} * n + Vec3 {1.2f * F.x, 0.9f * F.y, 0.62f * F.z} * (1 - n)) * 0.78f;
    expectNear(*real::coverColor(nullptr, f.in, 1, 100, 2.5f, 2.5f), want);
}

TEST(RealSmoothNormals, CentralDifferencesOneSidedAtTheEdges) {
    grid::Grid g;
    // The grid is spread over four tiles; the 900 normals expected below are one for each grid
    // vertex, however many entries the tiles store.
    g.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 30, 30);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c), v.z = 9.0f * float(r);
        // A ramp rising 0.5 per metre in x, and a kink at the last column.
        v.y = c == 29 ? 0.5f * v.x + 9 : 0.5f * v.x;
    });
    const auto normals = real::smoothNormals(g);
    ASSERT_EQ(normals.size(), size_t(30) * 30);
    // The normals come in tile order, so a vertex is looked up by its entry number. A missing one
    // yields a zero vector, whose ratios are NaN and fail the comparisons.
    auto normalAt = [&](uint64_t c, uint64_t r) {
        uint64_t e = 0;
        EXPECT_TRUE(g.tiles.entryOf(c, r, &e));
        for (const auto &[entry, n] : normals)
            if (entry == e) return n;
        return Vec3 {};
    };
    const Vec3 inner = normalAt(10, 10);
    EXPECT_GT(inner.y, 0);
    // A slope s in x has a normal along (-s, 1, 0), so x / y gives the slope back without regard
    // to the normal's length.
    EXPECT_NEAR(inner.x / inner.y, -0.5f, 1e-5);
    EXPECT_NEAR(inner.z, 0, 1e-6);
    // The last column takes P(a) − P(a − 1): a rise of 4.5 + 9 over 9 m.
    const Vec3 last = normalAt(29, 10);
    EXPECT_NEAR(last.x / last.y, -1.5f, 1e-5);
    // Next to it, the central difference spans 18 m: (13.5 + 4.5) / 18.
    const Vec3 before = normalAt(28, 10);
    EXPECT_NEAR(before.x / before.y, -1.0f, 1e-5);
}

} // namespace real_colors_test
