/*
 * Checks which far blocks get placed, in which bucket and at what base, and which triangles stand
 * for them. Each test fills a small land by hand, swaps one block into its far field and places
 * it; the last one also emits the placed block and walks its vertices three at a time. No route is
 * involved, since the distance from the corridor and the fade are set directly on the land's
 * nodes.
 */
#include "terrain/far/FarBlocks.h"
#include "terrain/far/Land.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_blocks_test {

constexpr uint32_t kSeed = 7;

// A land of 50 × 20 nodes of 10 m, ground rising 0.5 m per metre eastwards.
struct Town {
    std::unique_ptr<test_fields::TestFarField> f = farFieldOf(50, 20, 10, 0, 0, [](uint32_t, uint32_t) { return 0.0f; });
    Land land;
    // The node lists hold 50 × 20 = 1000 entries, row by row. Values of inside are negative
    // outside the corridor, so the default of −200 leaves plenty of room for a block.
    explicit Town(float inside = -200, float fade = 0) {
        land.cols = 50, land.rows = 20, land.cell = 10;
        for (size_t r = 0; r < 20; ++r)
            for (size_t c = 0; c < 50; ++c) land.heights.push_back(5.0f * float(c));
        land.inside.assign(1000, inside);
        land.fade.assign(1000, fade);
        land.sun.assign(1000, 0.75f);
    }
    // Replaces the whole block list, so a count taken from the result is 0 or 1.
    blocks::Buckets with(farfield::Block b) {
        f->data.blocks = {b};
        return blocks::place(land, f->field);
    }
};

// a and b are half sides: the areas noted in the cases above the loop are a × b, a quarter of the
// full footprint.
farfield::Block blockAt(float x, float z, float a, float b, bool gabled = false) {
    farfield::Block k;
    k.centre = {x, z};
    k.heading = 0.3f;
    k.halfLength = a, k.halfWidth = b;
    k.height = 6, k.top = gabled ? 9 : 6;
    k.flag = gabled;
    return k;
}

size_t placed(const blocks::Buckets &b) {
    size_t n = 0;
    for (const auto &[key, list] : b) n += list.size();
    return n;
}

TEST(FarBlocks, PlacedOnlyWhenLargeEnoughAndWellOutsideTheCorridor) {
    struct Case {
        float inside, fade, a, b, x;
        size_t placed;
    } cases[] = {
        {-200, 0, 3, 3, 100, 0},    // 9 m²: too small
        {-200, 0, 4, 2.5f, 100, 1}, // 10 m²
        {-27, 0, 20, 3, 100, 0},    // needs 28 m outside the corridor
        {-30, 0, 20, 3, 100, 1},
        {-200, 0.61f, 5, 5, 100, 0}, // in the faded margin
        {-200, 0.6f, 5, 5, 100, 1},
        {-200, 0, 5, 5, 490, 0}, // beyond the last cell
        {-200, 0, 5, 5, -1, 0},
    };
    for (const Case &c : cases) {
        Town t(c.inside, c.fade);
        EXPECT_EQ(placed(t.with(blockAt(c.x, 50, c.a, c.b))), c.placed) << c.inside << " " << c.a << " " << c.x;
    }
}

TEST(FarBlocks, BucketedByChunkAndStandingOnTheLowestCorner) {
    Town t;
    const blocks::Buckets b = t.with(blockAt(375, 165, 6, 4)); // cell column 37, row 16
    ASSERT_EQ(b.size(), 1u);
    const auto &[key, list] = *b.begin();
    // Integer division by 16 takes column 37 back to 32, while row 16 already starts a chunk.
    EXPECT_EQ(key, (std::pair<uint64_t, uint64_t> {32, 16}));
    const blocks::Placed &p = list[0];
    // The westmost footprint corner, x = 375 − 6 cos 0.3 − 4 sin 0.3, sets the base on the ramp.
    const float west = 375 - 6 * std::cos(0.3f) - 4 * std::sin(0.3f);
    // West comes to about 368.09 m, where the ramp stands at 184.04 m, so the base is near 183.74
    // m.
    EXPECT_NEAR(p.base, 0.5f * west - 0.3f, 1e-3f);
    EXPECT_EQ(p.sun, 0.75f);
}

TEST(FarBlocks, BoxesFaceOutwardWithFlatOrGabledRoofs) {
    const look::Look look = look::Look::builtIn(false);
    for (bool gabled : {false, true}) {
        Town t(-200, 0.25f);
        const blocks::Buckets b = t.with(blockAt(200, 100, 6, 4, gabled));
        const blocks::Placed &p = b.begin()->second[0];
        std::vector<mesh::Vertex> out;
        blocks::emit(p, look, kSeed, out);
        // Four walls of two triangles; a flat roof of two, or two gables and two slopes of two.
        ASSERT_EQ(out.size(), gabled ? 42u : 30u);
        // A point inside the box at half the wall height; a face looks outward when the way from
        // here to its middle agrees with its normal.
        const Vec3 centre {p.x, p.base + 3, p.z};
        float top = -1e9f;
        for (size_t i = 0; i < out.size(); i += 3) {
            const Vec3 m = (out[i].position + out[i + 1].position + out[i + 2].position) / 3.0f;
            EXPECT_GT(dot(m - centre, out[i].normal), 0.0f) << i;
            EXPECT_EQ(out[i].extra.w, -3.25f);
            EXPECT_EQ(out[i].extra.y, 0.25f);
            // The walls come first with 4 × 6 = 24 vertices, so the roof starts at index 24.
            EXPECT_EQ(out[i].extra.z, i < 24 ? 0.15f : 0.0f);
            for (int k = 0; k < 3; ++k) top = std::max(top, out[i + k].position.y);
        }
        // The base lies 0.3 m below the lowest corner, so eaves and ridge count from base + 0.3.
        EXPECT_FLOAT_EQ(top, p.base + 0.3f + (gabled ? 9 : 6));
        if (!gabled) {
            EXPECT_GT(out[24].normal.y, 0.99f);
        }
        // Walls and roof differ in colour.
        EXPECT_NE(out[0].color, out[29].color);
    }
}

} // namespace far_blocks_test
