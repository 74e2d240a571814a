#include "buildings/ShadowFootprint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vw::terrain::ground_shadows;

namespace {

using P = std::array<float, 2>;

float farthestAlongZ(const ShadowFootprint &f) {
    float z = -1e30f;
    for (const P &p : f.polygon) z = std::max(z, p[1]);
    return z;
}

TEST(ShadowHull, SmallInputsAndDegenerateSets) {
    struct Case {
        const char *name;
        std::vector<P> in, out;
    };
    const Case cases[] = {
        {"none", {}, {}},
        {"one point", {{3, 4}}, {}},
        {"two points in sorted order", {{5, 1}, {2, 7}}, {{2, 7}, {5, 1}}},
        {"two equal points", {{1, 1}, {1, 1}}, {{1, 1}, {1, 1}}},
        {"three collinear: the ends", {{1, 1}, {0, 0}, {2, 2}}, {{0, 0}, {2, 2}}},
        {"square and its centre: the corners counter-clockwise from (0, 0)",
         {{1, 1}, {0.5f, 0.5f}, {0, 1}, {1, 0}, {0, 0}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"a repeated corner counts once", {{0, 0}, {2, 0}, {2, 0}, {0, 2}}, {{0, 0}, {2, 0}, {0, 2}}},
    };
    for (const Case &c : cases) EXPECT_EQ(hull(c.in), c.out) << c.name;
}

TEST(ShadowHull, TurnsLeftAtEveryCorner) {
    std::vector<P> cloud;
    for (int i = 0; i < 40; ++i) cloud.push_back({std::sin(float(i) * 2.1f) * 7, std::cos(float(i) * 1.3f) * 3});
    const std::vector<P> h = hull(cloud);
    ASSERT_GE(h.size(), 3u);
    for (size_t i = 0; i < h.size(); ++i) {
        const P a = h[i], b = h[(i + 1) % h.size()], c = h[(i + 2) % h.size()];
        EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0) << i;
    }
    // Every input point lies inside or on the outline.
    for (const P &p : cloud)
        for (size_t i = 0; i < h.size(); ++i) {
            const P a = h[i], b = h[(i + 1) % h.size()];
            EXPECT_GE((b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]), -1e-4f);
        }
}

TEST(ShadowFootprints, ThrowAlongTheSunCappedAt60Metres) {
    // A 10 m wall along x at z = 0, 0.15 m either side; the sun due north (azimuth 180°: towards
    // the sun is −z), so its shadow falls towards +z.
    const Upright wall {{0, 0}, {10, 0}, 10, 0.15f, 0.92f};
    struct Case {
        const char *name;
        float elevation;
        float reach; // of the shadow beyond the wall's far face
    };
    const Case cases[] = {
        {"45°: as far as the wall is high", 45, 10},
        {"30°: 10 / tan 30°", 30, 17.320508f},
        {"5°: 114 m capped to 60 m", 5, 60},
    };
    for (const Case &c : cases) {
        const std::vector<ShadowFootprint> f = footprints({&wall, 1}, 180, c.elevation);
        ASSERT_EQ(f.size(), 1u) << c.name;
        EXPECT_EQ(f[0].darkness, 0.92f);
        EXPECT_NEAR(farthestAlongZ(f[0]), 0.15f + c.reach, 2e-3f) << c.name;
        EXPECT_GE(f[0].polygon.size(), 4u) << c.name;
    }
}

TEST(ShadowFootprints, NoSunOrNoRunCastsNothing) {
    const Upright wall {{0, 0}, {10, 0}, 2, 0.15f, 0.92f};
    EXPECT_TRUE(footprints({&wall, 1}, 180, 1).empty()); // sin 1° ≈ 0.017: no shadows at all
    EXPECT_TRUE(footprints({&wall, 1}, 180, -10).empty());
    EXPECT_EQ(footprints({&wall, 1}, 180, 1.2f).size(), 1u);
    const Upright point {{4, 4}, {4, 4}, 2, 0.15f, 0.8f}; // no direction: no width either
    EXPECT_TRUE(footprints({&point, 1}, 180, 45).empty());
    const Upright flat {{0, 0}, {10, 0}, 0, 0, 0.8f}; // a line on the ground
    EXPECT_TRUE(footprints({&flat, 1}, 180, 45).empty());
}

TEST(ShadowFootprints, KeepUprightOrderAndDarkness) {
    const Upright list[] = {{{0, 0}, {5, 0}, 1.5f, 0.15f, 0.92f}, {{0, 0}, {0, 0}, 1, 1, 0.8f}, {{0, 9}, {0, 20}, 2, 1, 0.8f}};
    const std::vector<ShadowFootprint> f = footprints(list, 135, 40);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].darkness, 0.92f);
    EXPECT_EQ(f[1].darkness, 0.8f);
    // The hedge 2 m wide from z = 9 to 20: its outline covers its own foot.
    float lo = 1e30f, hi = -1e30f;
    for (const P &p : f[1].polygon) lo = std::min(lo, p[1]), hi = std::max(hi, p[1]);
    EXPECT_LE(lo, 9.0f);
    EXPECT_GE(hi, 20.0f);
}

} // namespace
