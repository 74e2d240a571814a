/*
 * Checks the round shapes and bark noise against values that can be worked out by hand: periods,
 * lattice points, piece counts and vertex counts. Tolerances appear where float rounding enters,
 * and exact comparisons where the code returns early or copies a value.
 */
#include "trees/Round.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;

TEST(WrappedNoise, RepeatsEveryPeriodAlsoForNegativeX) {
    for (float x : {-7.3f, -0.5f, 0.0f, 0.25f, 1.9f, 3.99f, 12.6f})
        for (float y : {-2.2f, 0.0f, 0.7f, 5.5f}) {
            const float n = round::wrappedNoise(4, 77, x, y);
            // Shifting x by a period rounds its fraction differently, so the comparison allows a
            // few units in the last place.
            EXPECT_FLOAT_EQ(round::wrappedNoise(4, 77, x + 4, y), n) << x << "," << y;
            EXPECT_FLOAT_EQ(round::wrappedNoise(4, 77, x - 4, y), n) << x << "," << y;
            EXPECT_GE(n, 0.0f);
            EXPECT_LT(n, 1.0f);
        }
}

// At an integer point both fractions are 0, so the blend leaves only the first corner's value.
TEST(WrappedNoise, EqualsTheLatticeValueAtIntegerPoints) {
    for (int i = 0; i < 5; ++i)
        for (int j = -3; j < 3; ++j)
            EXPECT_FLOAT_EQ(round::wrappedNoise(5, 9, float(i), float(j)), round::latticeValue(9, i, j));
    // The column wraps: x = 5 reads column 0.
    EXPECT_FLOAT_EQ(round::wrappedNoise(5, 9, 5.0f, 2.0f), round::latticeValue(9, 0, 2));
}

TEST(Relief, ThinTubesHaveNoneAndFullStrengthFromSixCentimetres) {
    // 0.015 is where the blend starts; g is still 0 there, and the early return gives exactly 1.
    for (float r : {0.0f, 0.01f, 0.015f}) {
        const auto [radial, shade] = round::relief(8, 123, 1.0f, 0.5f, r, 0);
        EXPECT_EQ(radial, 1.0f);
        EXPECT_EQ(shade, 1.0f);
    }
    // From 0.06 m the blend g is 1, so the shade is exactly the groove value: within [0, 1] and
    // dark somewhere around the ring.
    float darkest = 1;
    for (int k = 0; k < 64; ++k) {
        const auto [radial, shade] = round::relief(8, 123, 6.2831855f * k / 64, 0.3f, 0.2f, 0);
        EXPECT_GE(shade, 0.0f);
        EXPECT_LE(shade, 1.0f);
        // The terms bound the change: band below 0.12, fine up to 0.06 and depth at most 0.08 *
        // 1.4 = 0.112 without a collar, together 0.292.
        EXPECT_NEAR(radial, 1.0f, 0.3f);
        darkest = std::min(darkest, shade);
    }
    EXPECT_LT(darkest, 0.5f);
}

// Angles 0 and 2π name the same ring vertex. A gap between them would open the tube along its
// length.
TEST(Relief, IsSeamlessAroundTheRing) {
    for (float v : {0.0f, 1.3f, 4.0f}) {
        const auto a = round::relief(12, 5, 0.0f, v, 0.3f, 0.5f);
        const auto b = round::relief(12, 5, 6.2831855f, v, 0.3f, 0.5f);
        EXPECT_NEAR(a.first, b.first, 1e-4f);
        EXPECT_NEAR(a.second, b.second, 1e-4f);
    }
}

TEST(Finer, CutsSegmentsIntoEqualPieces) {
    // 1 / 0.4 = 2.5 is rounded up to three pieces, so w climbs by 2/3 at each point.
    const round::Path p = round::finer({{0, 0, 0, 1}, {1, 0, 0, 3}}, 0.4f);
    ASSERT_EQ(p.size(), 4u);
    const float xs[] = {0, 1.0f / 3, 2.0f / 3, 1}, ws[] = {1, 1.6666666f, 2.3333333f, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, xs[i], 1e-6f);
        EXPECT_NEAR(p[i].w, ws[i], 1e-5f);
    }
    // A segment of no length would give 0 pieces; it is raised to one, so the repeated point is
    // kept.
    const round::Path same = round::finer({{2, 3, 4, 0.5f}, {2, 3, 4, 0.5f}}, 0.33f);
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].x, same[1].x);
    // Every given point reappears; no segment is longer than the step.
    const round::Path bent = round::finer({{0, 0, 0, 1}, {0, 2, 0, 1}, {1, 3, 0.5f, 0.2f}}, 0.33f);
    EXPECT_EQ(bent.back().x, 1.0f);
    for (size_t i = 1; i < bent.size(); ++i)
        EXPECT_LE(length(Vec3 {bent[i].x - bent[i - 1].x, bent[i].y - bent[i - 1].y, bent[i].z - bent[i - 1].z}), 0.3301f);
}

TEST(Cylinder, UprightPostStartsOnTheSideFacingMinusZ) {
    std::vector<mesh::Vertex> out;
    round::cylinder(out, {0, 0, 0}, {0, 2, 0}, 6, {0.5f, 0.5f, 0.5f}, {3, 0, 0, 0}, 1, 1);
    // Six facets of two triangles, without shared vertices: 6 * 6 = 36.
    ASSERT_EQ(out.size(), 36u);
    // For an upright axis the reference is x, and the cross product of y and x is -z, where the
    // first facet begins.
    EXPECT_NEAR(out[0].position.x, 0, 1e-6f);
    EXPECT_NEAR(out[0].position.z, -1, 1e-6f);
    EXPECT_NEAR(out[0].normal.z, -1, 1e-6f);
    EXPECT_EQ(out[0].extra.x, 3.0f);
    // Counter-clockwise seen from outside: the face normal points away from the axis.
    for (size_t t = 0; t < out.size(); t += 3) {
        const Vec3 n = cross(out[t + 1].position - out[t].position, out[t + 2].position - out[t].position);
        const Vec3 mid = (out[t].position + out[t + 1].position + out[t + 2].position) / 3;
        EXPECT_GT(dot(n, Vec3 {mid.x, 0, mid.z}), 0) << t;
    }
}

TEST(Cylinder, CoincidentEndsUseTheUpAxisAndASteepTaper) {
    std::vector<mesh::Vertex> out;
    round::cylinder(out, {1, 1, 1}, {1, 1, 1}, 4, {1, 1, 1}, {}, 0.2f, 0.1f);
    ASSERT_EQ(out.size(), 24u);
    // σ = 0.1 / 0.001 = 100: the normals lean almost straight up.
    EXPECT_GT(out[0].normal.y, 0.99f);
}
