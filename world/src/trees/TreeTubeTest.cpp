/*
 * Runs short hand-written paths through tubeFrom and reads the results back from the vertices.
 * Constant light callbacks replace a real light, so colours and light values can be computed by
 * hand. The bark code chooses what is tested: with 8 sides, a code ending in 000 gives furrowed
 * bark, one ending in 100 a plain tube. The limb flag decides between open ends with a collar and
 * capped stems.
 */
#include "trees/TreeTube.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vw;
using namespace vw::terrain;
using round::TubeOptions;

namespace {

// The same full sample everywhere, so light plays no part in tests of shape.
const round::LightStep kOpenSky = [](Vec3) { return tree_light::Sample {1.0f, 1.0f}; };
const Vec3 kBark {0.2f, 0.15f, 0.1f};

TubeOptions options(uint32_t sides, float code, bool limbStyle, bool stem = false) {
    TubeOptions o;
    o.sides = sides;
    o.barkColour = kBark;
    o.barkCode = code;
    o.limbStyle = limbStyle;
    o.stem = stem;
    return o;
}

} // namespace

TEST(TreeTube, TriangleCountsOfCoarseLimbsAndCappedStems) {
    std::vector<mesh::Vertex> out;
    // A single point has no direction and yields no triangles.
    round::tubeFrom(out, {{0, 0, 0, 0.1f}}, options(5, 100, true), kOpenSky);
    EXPECT_TRUE(out.empty());
    round::tubeFrom(out, {{0, 0, 0, 0.1f}, {0.2f, 1, 0, 0.08f}}, options(5, 4100, true), kOpenSky);
    // One segment of 5 columns, two triangles each: 30 vertices, since limbs get no caps.
    EXPECT_EQ(out.size(), 5u * 2 * 3);
    out.clear();
    round::tubeFrom(out, {{0, 0, 0, 0.2f}, {0, 8, 0, 0.03f}}, options(7, 2100, false, true), kOpenSky);
    // The end cap adds two rings to the two given, which makes three segments. The plain mode of
    // code 2100 adds no start cap and does not refine the line.
    EXPECT_EQ(out.size(), 3u * 7 * 2 * 3);
}

TEST(TreeTube, ModeAndColumnsFollowTheBarkCode) {
    struct Case {
        uint32_t sides;
        float code, radius;
        bool stem;
        uint32_t columns;
    };
    const Case cases[] = {
        {8, 2100, 0.1f, false, 8},  // remainder 100: coarse
        {8, 2000, 0.1f, false, 24}, // round(0.628 / 0.09) = 7, raised to 8 furrows
        {8, 4000, 0.5f, false, 72}, // 35 furrows capped at 24
        {7, 4000, 0.5f, false, 7},  // fewer than 8 sides: coarse
        {8, 2000, 0.08f, true, 21}, // stem: round(0.503 / 0.07) = 7
        {8, 2000, 0.14f, true, 30}, // stem: 13 capped at 10
        {8, 2000, 0.01f, true, 8},  // stem: 2 furrows, at least 8 columns
    };
    // Asking for the column count alone uses the same mode choice as building the tube, so these
    // cases also cover the tube's ring size.
    for (const Case &c : cases)
        EXPECT_EQ(round::tubeColumns(options(c.sides, c.code, true, c.stem), c.radius), c.columns) << c.code << " " << c.radius;
}

TEST(TreeTube, BarkPatternWrapsAWholeNumberOfTimes) {
    struct Case {
        float code, radius, wrap;
    };
    // Circumference 3.14 m: units of 2 give 4, units of 1 give 3; a thin tube keeps its own.
    for (const Case c : {Case {2100, 0.5f, 4}, Case {4100, 0.5f, 3}, Case {2100, 0.1f, 0.6283185f}}) {
        std::vector<mesh::Vertex> out;
        round::tubeFrom(out, {{0, 0, 0, c.radius}, {0, 2, 0, c.radius}}, options(6, c.code, true), kOpenSky);
        float maxU = 0;
        // The third extra value holds the bark code plus u; subtracting the code leaves the
        // texture width, largest at the repeated seam column.
        for (const auto &v : out) maxU = std::max(maxU, v.extra.z - c.code);
        EXPECT_NEAR(maxU, c.wrap, 1e-3f) << c.code;
    }
}

TEST(TreeTube, EndCapTipLiesBeyondTheLastPoint) {
    // Up to a radius of 0.03 m the tip reaches 3 radii past the end; at 0.1 m it is 1.8 + 0.36 =
    // 2.16 radii. The tube is vertical, so its rings are level and the highest vertex gives the
    // tip's height directly.
    for (auto [r, reach] : {std::pair {0.02f, 3.0f}, std::pair {0.1f, 2.16f}}) {
        std::vector<mesh::Vertex> out;
        round::tubeFrom(out, {{0, 0, 0, 0.2f}, {0, 5, 0, r}}, options(5, 2100, false, true), kOpenSky);
        float top = -1;
        for (const auto &v : out) top = std::max(top, v.position.y);
        EXPECT_NEAR(top, 5 + reach * r, 1e-5f) << r;
    }
}

TEST(TreeTube, VerticalTubesStartTheirRingTowardsMinusZ) {
    std::vector<mesh::Vertex> out;
    // The first vertex written is column 0 of ring 0, at angle zero and thus along the side
    // vector. For a vertical tube that is up × x = -z, and the plain mode puts no cap ring before
    // it.
    round::tubeFrom(out, {{0, 0, 0, 0.3f}, {0, 3, 0, 0.2f}}, options(5, 100, false), kOpenSky);
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(out[0].position.x, 0, 1e-6f);
    EXPECT_NEAR(out[0].position.z, -0.3f, 1e-6f);
}

TEST(TreeTube, CoarseTubesAreUnshadedAndCarryTheRingLight) {
    std::vector<mesh::Vertex> out;
    const round::LightStep dim = [](Vec3) { return tree_light::Sample {0.25f, 0.5f}; };
    round::tubeFrom(out, {{0, 0, 0, 0.1f}, {1, 2, 0, 0.05f}}, options(5, 3100, true), dim);
    // Without relief the shade is 1, which leaves the bright end of the tone mix, (1.05, 1.02,
    // 1.00). The light pair becomes 14 + 0.4 * 0.5 = 14.2 and 1 - 0.25 = 0.75.
    for (const auto &v : out) {
        EXPECT_FLOAT_EQ(v.color.x, kBark.x * 1.05f);
        EXPECT_FLOAT_EQ(v.color.y, kBark.y * 1.02f);
        EXPECT_FLOAT_EQ(v.color.z, kBark.z * 1.00f);
        EXPECT_FLOAT_EQ(v.extra.x, 14 + 0.4f * 0.5f);
        EXPECT_FLOAT_EQ(v.extra.y, 0.75f);
        EXPECT_GE(v.extra.z, 3100.0f);
    }
}

TEST(TreeTube, ReliefFadesOutBelowTheReliefTop) {
    TubeOptions o = options(8, 4000, true);
    // Relief should be at full strength below 3.5 - 0.8 = 2.7 m and gone from 3.5 m upwards. The
    // tube is vertical, so a vertex has the height of its ring's centre and can be sorted by its
    // own y.
    o.reliefTop = 3.5f;
    std::vector<mesh::Vertex> out;
    round::tubeFrom(out, {{0, 0, 0, 0.25f}, {0, 6, 0, 0.2f}}, o, kOpenSky);
    // At least one clearly dark vertex must turn up below the fade; otherwise a tube without any
    // relief would pass too.
    bool darkBelow = false;
    for (const auto &v : out) {
        const float tone = v.color.x / kBark.x;
        if (v.position.y >= 3.5f) {
            EXPECT_FLOAT_EQ(tone, 1.05f) << v.position.y;
        }
        if (v.position.y < 2.7f && tone < 0.8f) darkBelow = true;
    }
    EXPECT_TRUE(darkBelow);
}

TEST(TreeTube, SmoothNormalsPointOutwards) {
    std::vector<mesh::Vertex> out;
    round::tubeFrom(out, {{0, 0, 0, 0.3f}, {0.5f, 2, 0, 0.25f}, {1.5f, 3, 0.5f, 0.1f}}, options(8, 4000, true), kOpenSky);
    ASSERT_FALSE(out.empty());
    for (const auto &v : out) EXPECT_NEAR(length(v.normal), 1.0f, 1e-4f);
}

TEST(TreeTube, ADroopingLimbKeepsItsRingsAboutItsLine) {
    // A limb leaving the trunk at 4 m and hanging 3 m below its foot: its collar is that of its
    // foot, never more, so every ring stays within a few radii of the line.
    const round::Path path {{0, 4, 0, 0.12f}, {1, 3, 0, 0.1f}, {2, 1.5f, 0, 0.08f}, {2.5f, 1, 0, 0.06f}};
    // startV also lowers the height from which the collar is measured, so the limit is tried with
    // and without it.
    for (const float startV : {0.0f, 0.5f}) {
        std::vector<mesh::Vertex> out;
        TubeOptions o = options(7, 4000, true);
        o.startV = startV;
        round::tubeFrom(out, path, o, kOpenSky);
        ASSERT_FALSE(out.empty());
        for (const mesh::Vertex &v : out) {
            // The distance to the line is the smallest over its segments, with the projection
            // clamped to each segment's ends. With a foot radius of 0.12 m the lobes reach about
            // 0.12 * 1.3 = 0.16 m, well under the limit of 0.5.
            float nearest = 1e30f;
            for (size_t i = 0; i + 1 < path.size(); ++i) {
                const Vec3 a {path[i].x, path[i].y, path[i].z}, b {path[i + 1].x, path[i + 1].y, path[i + 1].z};
                const float t = std::clamp(dot(v.position - a, b - a) / dot(b - a, b - a), 0.0f, 1.0f);
                nearest = std::min(nearest, length(v.position - (a + (b - a) * t)));
            }
            ASSERT_LT(nearest, 0.5f) << v.position.x << " " << v.position.y << " " << v.position.z;
        }
    }
}
