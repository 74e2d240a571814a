#include "terrain/far/Canopy.h"
#include "terrain/far/Land.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace canopy_test {

constexpr uint32_t kSeed = 7;

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A 5 × 5 land of 40 m cells from the origin, its cover in 10 m cells, everything far outside
// the corridor.
struct Forest {
    std::unique_ptr<test_fields::TestFarField> f = farFieldOf(
        5, 5, 40, 0, 0, [](uint32_t, uint32_t) { return 0.0f; }, 4, 1);
    Land land;
    Forest() {
        land.cols = land.rows = 5;
        land.cell = 40;
        land.heights.assign(25, 10);
        land.inside.assign(25, -200);
        land.fade.assign(25, 0);
        land.sun.assign(25, 1);
        land.canopy.assign(25, 0);
    }
    // Forest on the first `count` of the 16 cover cells that node (2, 2)'s samples fall in.
    void forestAroundCentre(int count) {
        static constexpr int kCells[4] = {5, 7, 8, 10}; // 80 m ± 27 and ± 9 m, in 10 m cells
        for (int k = 0; k < count; ++k) f->data.cover[size_t(kCells[k / 4]) * 16 + size_t(kCells[k % 4])] = 8;
    }
};

TEST(FarCanopy, HeightFromTheForestShareAndTheCorridor) {
    struct Case {
        int forest;
        float inside;
        bool lid;
    } cases[] = {{7, -200, true}, {16, -200, true}, {4, -200, false}, {7, -50, true}, {7, -15, false}};
    for (const Case &c : cases) {
        Forest f;
        f.forestAroundCentre(c.forest);
        f.land.inside[12] = c.inside;
        const std::vector<float> k = canopy::heights(f.land, f.f->field, kSeed);
        const float d = smooth((float(c.forest) * 0.0625f - 0.3f) / 0.39999998f);
        const float n = mesh::fbm(2, kSeed ^ 0xCA9u, 80 * 0.004f, 80 * 0.004f);
        const float j = mesh::hash01(kSeed ^ 0x7Cu, 2, 2) - 0.5f;
        const float expected = c.lid ? (3 * j + (11 * n + 15)) * d * smooth((c.inside + 15) / -55.0f) : 0.0f;
        EXPECT_NEAR(k[12], expected, 1e-4f) << c.forest << " " << c.inside;
        if (c.lid) {
            EXPECT_GT(k[12], 0.0f);
        }
        EXPECT_EQ(std::count_if(k.begin(), k.end(), [](float v) { return v > 0; }), c.lid ? 1 : 0);
    }
}

TEST(FarCanopy, KeptClearOfTheCorridorByANodesWidth) {
    Forest f;
    f.forestAroundCentre(16);
    f.land.inside[13] = -7.5f; // the right neighbour lies within 8 m of the corridor
    EXPECT_EQ(canopy::heights(f.land, f.f->field, kSeed)[12], 0.0f);
    f.land.inside[13] = -8.0f;
    EXPECT_GT(canopy::heights(f.land, f.f->field, kSeed)[12], 0.0f);
}

TEST(FarCanopy, LidTrianglesNeedAHighCornerAndStayOutOfTheCorridor) {
    const look::Look look = look::Look::builtIn(false);
    const canopy::Colors colors(look);
    Forest f;
    // Cell (1, 1): only its top-right corner (2, 1) is high.
    f.land.canopy[1 * 5 + 2] = 20;
    std::vector<mesh::Vertex> out;
    canopy::emitCells(f.land, colors, kSeed, 1, 2, 1, 2, out);
    ASSERT_EQ(out.size(), 3u); // (0, 1, 3) stays, (0, 3, 2) has no corner of 1 m
    EXPECT_FLOAT_EQ(out[1].position.y, 10 + 20 - 0.8f);
    EXPECT_EQ(out[1].position.x, 80.0f);
    EXPECT_FLOAT_EQ(out[0].position.y, 10 - 0.8f);
    EXPECT_EQ(out[0].extra.w, -3.0f);
    EXPECT_EQ(out[0].extra.y, 0.0f);
    EXPECT_FLOAT_EQ(out[1].extra.z, 0.35f * (1 - smooth(1.8f)));
    EXPECT_GT(out[1].color.y, 0.0f);
    // Normals of the lid top lean away from the high corner.
    EXPECT_LT(out[0].normal.x, 0.0f);
    struct Case {
        size_t node;
        float inside, fade;
        size_t vertices;
    } cases[] = {
        {1 * 5 + 1, -7.0f, 0.0f, 0}, // a corner near the corridor
        {2 * 5 + 2, -9.0f, 0.0f, 3}, // not near enough
    };
    for (const Case &c : cases) {
        Forest g;
        g.land.canopy[1 * 5 + 2] = 20;
        g.land.inside[c.node] = c.inside;
        out.clear();
        canopy::emitCells(g.land, colors, kSeed, 1, 2, 1, 2, out);
        EXPECT_EQ(out.size(), c.vertices) << c.node;
    }
    Forest faded;
    faded.land.canopy.assign(25, 20);
    faded.land.fade.assign(25, 0.999f);
    out.clear();
    canopy::emitCells(faded.land, colors, kSeed, 0, 4, 0, 4, out);
    EXPECT_TRUE(out.empty());
    faded.land.fade[0] = 0.5f;
    canopy::emitCells(faded.land, colors, kSeed, 0, 4, 0, 4, out);
    EXPECT_EQ(out.size(), 6u); // both triangles of cell (0, 0) hold node 0
}

} // namespace canopy_test
