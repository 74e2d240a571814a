/*
 * Checks the twig card builders on the CPU: the atlas lookup, the card count, and the three
 * patterns that append vertices to a caller's vector. Each pattern test first makes a light, then
 * builds cards and reads positions, light values and atlas coordinates back from the vertices. Six
 * vertices make one card, so the sizes expected here are multiples of six.
 */
#include "trees/Twigs.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;

namespace {

// Stores the radii as reciprocals and keeps the largest beside them, so every radius must be
// nonzero: {1.2, 0.9, 1.2} keeps 1.2.
tree_light::Shade shade(Vec3 c, Vec3 r, float density) {
    return {c, {1 / r.x, 1 / r.y, 1 / r.z}, density, std::max({r.x, r.y, r.z})};
}

// Lives at namespace scope because a TwigContext only views its palette through a span. The codes
// stay in the atlas's first row, which the mass test's bound on extra.w relies on.
const uint32_t kPalette[] = {0, 1, 2};

} // namespace

TEST(TwigAtlas, CodesMapToTheirTiles) {
    struct Case {
        uint32_t code, u, v, n;
    };
    // Codes below 16 run four to a row: 13 gives column 13 % 4 = 1 and row 13 / 4 = 3. The codes
    // from 100 up do not follow that rule, and 100 and 130 span two tiles.
    const Case cases[] = {{12, 0, 3, 1}, {13, 1, 3, 1}, {15, 3, 3, 1}, {6, 2, 1, 1}, {7, 3, 1, 1}, {130, 0, 6, 2}, {201, 5, 6, 1}, {100, 4, 0, 2}, {0, 0, 0, 1}};
    for (const Case &c : cases) {
        const twigs::Tile t = twigs::tileOf(c.code);
        EXPECT_EQ(t.u, c.u) << c.code;
        EXPECT_EQ(t.v, c.v) << c.code;
        EXPECT_EQ(t.n, c.n) << c.code;
    }
}

TEST(TwigMass, CardCountFollowsTheSurfaceWithinThreeAndNinety) {
    const Vec3 r {0.5f, 0.42f, 0.5f};
    // Thomsen's approximation of an ellipsoid's surface with exponent 1.6, whose inverse is 0.625.
    // Here it gives about 2.81 square metres, so the density of 6.17 asks for 17.36 cards, rounded
    // to 17.
    const float s = 4 * 3.14159265f * std::pow((2 * std::pow(0.5f * 0.42f, 1.6f) + std::pow(0.25f, 1.6f)) / 3, 0.625f);
    EXPECT_EQ(twigs::cardCount(r, 6.1728396f), uint32_t(std::round(6.1728396f * s)));
    EXPECT_EQ(twigs::cardCount(r, 0), 3u);
    EXPECT_EQ(twigs::cardCount({4, 4, 4}, 50), 90u);
}

TEST(TwigMass, SameInputsSameCardsAndTheMassIndexChangesThem) {
    // Two identical masses, so only the index can make the cards of a and c differ.
    const std::vector<tree_light::Shade> masses {shade({1, 6, 0}, {1.2f, 0.9f, 1.2f}, 1.2f),
                                                 shade({1, 6, 0}, {1.2f, 0.9f, 1.2f}, 1.2f)};
    const auto light = tree_light::Light::make(masses, {}, true, normalizeOr({0.3f, 0.8f, 0.2f}, {0, 1, 0}), 1);
    twigs::TwigContext ctx {kPalette, &light, 412, -88, {1, 1, 1}, {0, 5, 0}};
    std::vector<mesh::Vertex> a, b, c;
    twigs::mass(a, ctx, 0, 0.6f, 3);
    twigs::mass(b, ctx, 0, 0.6f, 3);
    twigs::mass(c, ctx, 1, 0.6f, 3);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size() % 6, 0u);
    // An upper bound, not an equality: a mass may come out with fewer cards than its count.
    EXPECT_LE(a.size(), 6u * twigs::cardCount({1.2f, 0.9f, 1.2f}, 3));
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    ASSERT_GE(c.size(), 6u);
    EXPECT_NE(a[0].position, c[0].position);
    for (const auto &v : a) {
        EXPECT_GE(v.extra.x, 15.0f);
        EXPECT_LE(v.extra.x, 15.4f);
        EXPECT_GE(v.extra.y, 0.0f);
        EXPECT_LE(v.extra.y, 1.0f);
        EXPECT_NEAR(length(v.normal), 1, 1e-4f);
        // Cards stay near their mass.
        EXPECT_LT(length(v.position - Vec3 {1, 6, 0}), 3.0f);
        // Leaf tiles of codes 0 to 2: first row of the atlas.
        EXPECT_LT(v.extra.w, 0.125f);
    }
}

TEST(TwigCore, CardsCoverTheUpperShellAndAreLitAnywhere) {
    // With no masses to shade the crown, each corner must get the full sky value and the sun of
    // 0.5 passed here.
    const auto light = tree_light::Light::make({}, {}, false, {0, 1, 0}, 0.5f);
    twigs::TwigContext ctx {kPalette, &light, 3, 4, {1, 0.9f, 0.8f}, {0, 8, 0}};
    std::vector<mesh::Vertex> out;
    twigs::core(out, ctx, {3, 4, 3}, 6, 2);
    ASSERT_EQ(out.size(), 36u);
    for (const auto &v : out) {
        EXPECT_FLOAT_EQ(v.extra.x, 15.4f); // open sky
        EXPECT_FLOAT_EQ(v.extra.y, 0.5f);  // sun 0.5
        // Matches the tint's z of 0.8; its x is 1.
        EXPECT_FLOAT_EQ(v.color.x, 0.8f);
    }
}

TEST(TwigSpruce, SparseConiferHasFiveTiersOfFiveSingleCardBranches) {
    // The spruce is lit inside own mass 0, so its light needs one mass, unlike the core's.
    const auto light = tree_light::Light::make({shade({0, 4.5f, 0}, {2, 3.5f, 2}, 0.9f)}, {}, false, {0, 1, 0}, 1);
    std::vector<mesh::Vertex> out;
    twigs::spruce(out, {0, 0, 0}, {1, 1, 1}, light, 10, 20, 8, 2, 0.12f, 0.15f, 1.3f);
    // The dense case's formula would give round(8 · 0.12 / 0.9) = 1 tier here, so five is the
    // floor.
    EXPECT_EQ(out.size(), 5u * 5 * 6);
    for (const auto &v : out) {
        EXPECT_GE(v.extra.w, 3.0f / 8); // needle tiles lie in row 3
        EXPECT_LT(v.extra.w, 4.0f / 8);
    }
    // A dense one: round(8 · 1 / 0.9) = 9 tiers, branches by length.
    std::vector<mesh::Vertex> dense;
    twigs::spruce(dense, {0, 0, 0}, {1, 1, 1}, light, 10, 20, 8, 2, 1.0f, 0.15f, 1.0f);
    // More than four cards a tier on average, a loose bound because branch counts vary with
    // length.
    EXPECT_GT(dense.size(), 9u * 4 * 6);
}
