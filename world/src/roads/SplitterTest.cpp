#include "roads/Splitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using splitter::Plan;

namespace {

// A ring of radius 10 at (300, 300) on flat ground at height 1; the route either passes it 200 m
// north or runs straight through it along z = 300.
std::unique_ptr<test_ground::TestGround> ringGround(bool through) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 1.0f; });
    t->rings = {{300, 300, 10}};
    t->straightRoute(0, 640, through ? 300 : 100, 1);
    return t;
}

scenery::Points line3(Plan middle, float spread) {
    return {{middle.x, middle.z - spread / 2}, {middle.x, middle.z}, {middle.x, middle.z + spread / 2}};
}

float sideDistance(const Island &i, Plan p) { return std::fabs(terrain::road_lines::cross2(i.axis, p - i.start)); }

} // namespace

TEST(SplitterIslands, PlacementOnTheRingArms) {
    auto t = ringGround(false);
    struct Case {
        scenery::Points line;
        size_t count;
        float width, length; // of the island when placed
    };
    const float nearest = 10 + 4.6f + 3 / 0.85f; // closer than this leaves under 3 m
    const std::vector<Case> cases = {
        {line3({330, 300}, 6), 1, 0.6f, (30 - 14.6f) * 0.85f - 0.6f}, // spread 6: 0.25 clamped to 0.6
        {line3({330, 300}, 8), 1, 1.25f, (30 - 14.6f) * 0.85f - 1.25f},
        {line3({330, 300}, 12), 1, 2.0f, (30 - 14.6f) * 0.85f - 2.0f},
        {line3({345, 300}, 8), 1, 1.25f, 14 - 1.25f}, // the available length stops at 14 m
        {line3({300 + nearest - 0.01f, 300}, 8), 0, 0, 0},
        {line3({300 + nearest + 0.01f, 300}, 8), 1, 1.25f, 3.0085f - 1.25f},
        {line3({350, 300}, 8), 0, 0, 0}, // 40 m outside the radius
        {{{330, 298}, {330, 302}}, 0, 0, 0},
        {{{330, 296}, {330, 298}, {330, 302}, {330, 304}}, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const std::vector<Island> got = splitter::islands({c.line}, {0, 0}, t->lines);
        ASSERT_EQ(got.size(), c.count) << c.line[1][0];
        if (!c.count) continue;
        const Island &i = got[0];
        EXPECT_FALSE(i.painted);
        EXPECT_NEAR(i.width, c.width, 1e-5f);
        EXPECT_NEAR(i.length, c.length, 1e-4f);
        EXPECT_LE(i.length + i.width, 14.0f + 1e-5f);
        EXPECT_EQ(i.axis, (Plan {1, 0}));
        EXPECT_NEAR(i.start.x, 314.6f + i.width, 1e-4f);
        EXPECT_EQ(i.ringCentre, (Plan {300, 300}));
    }
    // Without rings nothing is placed; the scenery offset moves the line.
    auto bare = test_ground::TestGround::plane(1, 1, 0, 0, [](float, float) { return 0.0f; });
    bare->straightRoute(0, 100, 0, 0);
    EXPECT_TRUE(splitter::islands({line3({330, 300}, 8)}, {0, 0}, bare->lines).empty());
    EXPECT_EQ(splitter::islands({line3({30, 0}, 8)}, {300, 300}, t->lines).size(), 1u);
}

TEST(SplitterIslands, AnIslandOnTheRouteIsPaintedBesideItsCentreLine) {
    auto t = ringGround(true);
    const std::vector<Island> got = splitter::islands({line3({330, 300}, 12)}, {0, 0}, t->lines);
    ASSERT_EQ(got.size(), 1u);
    const Island &i = got[0];
    EXPECT_TRUE(i.painted);
    EXPECT_EQ(i.width, 0.9f);
    EXPECT_NEAR(i.start.x, 314.6f + 0.9f, 1e-4f);
    EXPECT_NEAR(i.start.z, 299.4f, 1e-4f);
    EXPECT_NEAR(i.sideOffset.z, 0.6f, 1e-6f);
    EXPECT_NEAR(i.axis.x, 1, 1e-6f);
}

TEST(SplitterIslands, OutlinesNarrowAndShortenWithTheInset) {
    Island i;
    i.axis = {0, 1};
    i.start = {10, 20};
    i.length = 8;
    i.width = 1.5f;
    for (float e : {0.0f, 0.15f, 0.35f}) {
        const std::vector<Plan> o = splitter::outlineIn(i, e);
        ASSERT_EQ(o.size(), 34u);
        const float L2 = 8 - 2.5f * e;
        EXPECT_NEAR(o[13].z - 20, L2 + 0.12f, 1e-5f);
        EXPECT_NEAR(o[13].x, 10, 1e-6f);
        // The last station: the profile there is at most 0.06 wide.
        EXPECT_NEAR(sideDistance(i, o[12]), std::max(1.5f * std::pow(1 - L2 / 8, 0.85f) - e, 0.06f), 1e-5f);
        EXPECT_NEAR(sideDistance(i, o[0]), 1.5f - e, 1e-5f);
        EXPECT_NEAR(sideDistance(i, o[26]), 1.5f - e, 1e-5f);
        // The rounded end lies behind the start on a circle of the width less the inset.
        for (size_t k = 27; k < 34; ++k) {
            EXPECT_NEAR(length(o[k] - i.start), 1.5f - e, 1e-5f);
            EXPECT_LT(o[k].z, 20);
        }
    }
    EXPECT_NEAR(sideDistance(i, splitter::outlineIn(i, 0)[12]), 0.06f, 1e-6f);
}

TEST(SplitterIslands, ARaisedIslandHasKerbAndLawn) {
    auto t = ringGround(false);
    const std::vector<Island> got = splitter::islands({line3({330, 300}, 8)}, {0, 0}, t->lines);
    ASSERT_EQ(got.size(), 1u);
    std::vector<mesh::Vertex> out;
    const Vec3 curb {0.3f, 0.3f, 0.3f}, lawn {0.1f, 0.4f, 0.1f};
    splitter::emit(got[0], t->ground(), curb, lawn, out);
    ASSERT_EQ(out.size(), 34u * 15u);
    // The ring's line lies within reach, at the route's height 1: the island stands on 1.25 (above
    // the ground's 1.08), its kerb from 1.17 to 1.37 and its lawn at 1.38.
    float lo = 1e9f, hi = -1e9f;
    for (const mesh::Vertex &v : out) lo = std::min(lo, v.position.y), hi = std::max(hi, v.position.y);
    EXPECT_NEAR(lo, 1.17f, 1e-5f);
    EXPECT_NEAR(hi, 1.38f, 1e-5f);
    EXPECT_EQ(out.back().color, lawn);
    EXPECT_EQ(out.back().extra.z, 0.1f);
    EXPECT_EQ(out[0].color, curb);
    EXPECT_EQ(out[0].extra.z, 0.3f);
    // Kerb faces look out from the island.
    EXPECT_LT(std::fabs(out[0].normal.y), 1e-6f);
}

TEST(SplitterIslands, APaintedIslandTapersIntoTheCentreLineInTwelveStripes) {
    auto t = ringGround(true);
    const Island i = splitter::islands({line3({330, 300}, 12)}, {0, 0}, t->lines).at(0);
    std::vector<mesh::Vertex> out;
    splitter::emit(i, t->ground(), {0.3f, 0.3f, 0.3f}, {0.1f, 0.4f, 0.1f}, out);
    const size_t strip = size_t(i.length + i.width + 4.6f + 12.5f);
    const size_t taper = 34 * 3 + strip * 6 + 34 * 6;
    ASSERT_GE(out.size(), taper + 72);
    // The patch and the centre strip are plain asphalt on the road material.
    for (size_t k = 0; k < 34 * 3 + strip * 6; ++k) {
        EXPECT_EQ(out[k].extra.x, 2);
        EXPECT_EQ(out[k].extra.y, 0.5f);
    }
    // The centre strip lies over the route's line, 0.4 m wide.
    for (size_t k = 34 * 3; k < 34 * 3 + strip * 6; ++k) EXPECT_NEAR(std::fabs(out[k].position.z - 300), 0.2f, 1e-4f);
    // Every taper stripe is paint, the first leaves the tip, the last ends on the route's line.
    for (size_t k = taper; k < taper + 72; ++k) EXPECT_EQ(out[k].color, splitter::kPaint);
    const Plan tip = i.start + i.axis * (i.length + 0.12f);
    const mesh::Vertex &a0 = out[taper], &d0 = out[taper + 5];
    EXPECT_NEAR((a0.position.x + d0.position.x) / 2, tip.x, 1e-4f);
    EXPECT_NEAR((a0.position.z + d0.position.z) / 2, tip.z, 1e-4f);
    // Halfway along, the line lies halfway between the tip and the centre line beside it.
    const mesh::Vertex &h1 = out[taper + 31], &h2 = out[taper + 32];
    EXPECT_NEAR((h1.position.x + h2.position.x) / 2 - tip.x, 3, 1e-3f);
    EXPECT_NEAR((h1.position.z + h2.position.z) / 2, (tip.z + 300) / 2, 1e-3f);
    const mesh::Vertex &b = out[taper + 67], &c = out[taper + 68];
    EXPECT_NEAR((b.position.z + c.position.z) / 2, 300, 1e-4f);
    EXPECT_NEAR(b.position.x - tip.x, 12, 1e-3f);
    // Paint lies 0.03 m over the road height plus 0.25.
    EXPECT_NEAR(b.position.y, 1 + 0.25f + 0.03f, 1e-4f);
    // Hatching follows, in whole stripes.
    EXPECT_GT(out.size(), taper + 72);
    EXPECT_EQ((out.size() - taper - 72) % 6, 0u);
}
