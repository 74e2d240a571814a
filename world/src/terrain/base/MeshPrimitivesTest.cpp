#include "terrain/base/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;

namespace {

TEST(MeshHash, GivesTwentyFourBitsOfTheLatticePoint) {
    // Reference values worked out by hand from the multiply–xor–shift steps, as r / 2^24.
    struct Case {
        uint32_t seed;
        int32_t ix, iz;
        uint32_t r;
    };
    const Case cases[] = {{7, 0, 0, 2490473}, {7, 1, 2, 11336278}, {7, 2, 1, 14099875}, {7 ^ 0xABC, -5, 3, 9952683}, {7, -2147483647 - 1, 2147483647, 5748678}};
    for (const Case &c : cases) EXPECT_EQ(mesh::hash01(c.seed, c.ix, c.iz), float(c.r) / 16777216.0f) << c.ix << "," << c.iz;
    EXPECT_NE(mesh::hash01(7, 1, 2), mesh::hash01(7, 2, 1));
}

TEST(MeshNoise, StaysInTheUnitRangeAndCountsOctaves) {
    for (uint32_t octaves : {1u, 2u, 3u, 4u, 9u})
        for (int i = 0; i < 2000; ++i) {
            const float x = float(i) * 0.731f - 700, z = float(i % 97) * 1.37f - 60;
            const float v = mesh::fbm(octaves, 7 ^ 0x51, x, z);
            ASSERT_GE(v, 0.0f);
            ASSERT_LT(v, 1.0f);
        }
    // A count other than 2 or 3 takes all four octaves.
    EXPECT_EQ(mesh::fbm(1, 3, 12.5f, -4.25f), mesh::fbm(4, 3, 12.5f, -4.25f));
    EXPECT_NE(mesh::fbm(2, 3, 12.5f, -4.25f), mesh::fbm(3, 3, 12.5f, -4.25f));
    // On a lattice point every octave of frequency 1 reads its corner hash.
    const float second = [] {
        // Octave 1 samples (6.09, 8.12) between lattice points 6..7 and 8..9 of seed 5 + 1013.
        const float u = 3 * 2.03f, v = 4 * 2.03f, fx = u - 6, fz = v - 8;
        const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
        const uint32_t s = 5 + 1013;
        const float a = mesh::hash01(s, 6, 8), b = mesh::hash01(s, 7, 8), c = mesh::hash01(s, 6, 9), d = mesh::hash01(s, 7, 9);
        const float top = a + sx * (b - a), bottom = c + sx * (d - c);
        return top + sz * (bottom - top);
    }();
    EXPECT_FLOAT_EQ(mesh::fbm(2, 5, 3, 4) * 1.5f, mesh::hash01(5, 3, 4) + 0.5f * second);
    // Huge coordinates saturate instead of overflowing.
    EXPECT_LT(mesh::fbm(4, 1, 1e30f, -1e30f), 1.0f);
}

TEST(MeshEmit, TrianglesCarryTheirFaceNormal) {
    std::vector<mesh::Vertex> list;
    mesh::pushTriangle(list, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0.5f, 0.5f, 0.5f}, {3, 0, 0, 0});
    ASSERT_EQ(list.size(), 3u);
    for (const auto &v : list) {
        EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
        EXPECT_EQ(v.extra.x, 3.0f);
    }
    EXPECT_EQ(list[1].position.z, 1.0f);
    // Two equal corners, or a NaN: a zero normal, never NaN.
    for (Vec3 c : {Vec3 {0, 0, 0}, Vec3 {NAN, 0, 0}}) {
        list.clear();
        mesh::pushTriangle(list, {0, 0, 0}, c, {1, 0, 0}, {}, {});
        EXPECT_EQ(list[0].normal.x, 0.0f);
        EXPECT_EQ(list[0].normal.y, 0.0f);
        EXPECT_EQ(list[0].normal.z, 0.0f);
    }
    // A product too large for a float: zero as well.
    list.clear();
    mesh::pushTriangle(list, {0, 0, 0}, {3e30f, 0, 0}, {0, 0, 3e30f}, {}, {});
    EXPECT_EQ(list[0].normal.y, 0.0f);
}

TEST(MeshEmit, QuadsFaceAwayFromTheOutsidePoint) {
    const Vec3 a {0, 0, 0}, b {1, 0, 0}, c {1, 1, 0}, d {0, 1, 0};
    const Vec3 behind {0.5f, 0.5f, -3};
    std::vector<mesh::Vertex> ccw, cw;
    mesh::pushQuad(ccw, a, b, c, d, behind, {}, {});
    mesh::pushQuad(cw, a, d, c, b, behind, {}, {});
    ASSERT_EQ(ccw.size(), 6u);
    ASSERT_EQ(cw.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(ccw[i].normal.z, 1.0f);
        EXPECT_FLOAT_EQ(cw[i].normal.z, 1.0f);
    }
    // `outside` in the quad's own plane keeps the given order (a, b, c), (a, c, d).
    std::vector<mesh::Vertex> flat;
    mesh::pushQuad(flat, a, b, c, d, {5, 5, 0}, {}, {});
    EXPECT_EQ(flat[1].position.x, b.x);
    EXPECT_EQ(flat[5].position.y, d.y);
    EXPECT_EQ(flat[5].position.x, d.x);
}

} // namespace
