/*
 * Pins down how a tree's seed, forest flag and species are derived. The tests build trees and a
 * tiny cover raster by hand, then either run the whole `identity` path, where position, offset,
 * world seed and raster all matter, or call `speciesOf` with a chosen cover class and unit number
 * to land right beside a rule's threshold. They share nothing but the two helpers, so their order
 * does not matter.
 */
#include "trees/TreeIdentity.h"

#include <gtest/gtest.h>

using namespace vw;
using namespace vw::terrain;
using tree_plan::Species;
using vegetation_trees::identity;
using vegetation_trees::speciesOf;

namespace {

scenery::Tree tree(float x, float z, float height, float crown, uint8_t kind) {
    scenery::Tree t;
    t.position = {x, z};
    t.height = height;
    t.crownRadius = crown;
    t.kind = kind;
    return t;
}

// Two by two cells of 10 m: forest (8) at the origin, orchard (6) in the far corner.
scenery::SceneryData raster(double lat = 47, double lon = 8) {
    scenery::SceneryData s;
    s.anchor[0] = lat;
    s.anchor[1] = lon;
    s.origin = {0, 0};
    s.cell = 10;
    // The tile edge equals the raster edge, so the single entry in `tiles` spans all four cells.
    s.columns = s.rows = s.tile = 2;
    s.tiles[{0, 0}] = 0;
    s.cover = {8, 0, 0, 6};
    return s;
}

} // namespace

TEST(TreeIdentity, SeedFollowsTheQuarterMetreCell) {
    const auto s = raster();
    // With the offset, x is 103.01, 103.2 and 103.3. The first two share the quarter-metre cell
    // from 103 to 103.25 and the third falls into the next, while z stays between 204 and 204.25.
    const auto a = identity(tree(3.01f, 4.01f, 10, 3, 0), s, {100, 200}, 9, false);
    const auto b = identity(tree(3.2f, 4.2f, 10, 3, 0), s, {100, 200}, 9, false);
    const auto c = identity(tree(3.3f, 4.2f, 10, 3, 0), s, {100, 200}, 9, false);
    const auto d = identity(tree(3.01f, 4.01f, 10, 3, 0), s, {100, 200}, 10, false);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_NE(a.seed, c.seed);
    EXPECT_NE(a.seed, d.seed);
    EXPECT_NE(a.seed, 0u);
    EXPECT_EQ(a.packed() & 0xFFFFFFFFu, a.seed);
    EXPECT_EQ((a.packed() >> 32) & 0xFF, uint64_t(a.species));
}

TEST(TreeIdentity, ForestFlagAndOrchardComeFromTheRasterUnderTheTree) {
    const auto s = raster();
    // The offset moves the world position but not the raster cell.
    const auto forest = identity(tree(5, 5, 10, 3, 0), s, {1000, -500}, 1, false);
    EXPECT_TRUE(forest.inForest);
    EXPECT_TRUE(forest.packed() >> 40 & 1);
    const auto orchard = identity(tree(15, 15, 10, 3, 0), s, {1000, -500}, 1, false);
    EXPECT_FALSE(orchard.inForest);
    EXPECT_EQ(orchard.species, Species::Fruit);
    // x = -5 lies outside the raster, so there is no cell to read and the flag must stay clear.
    const auto outside = identity(tree(-5, 5, 10, 3, 0), s, {0, 0}, 1, false);
    EXPECT_FALSE(outside.inForest);
}

TEST(TreeIdentity, PlainRulesByKindHeightAndUnitNumber) {
    struct Case {
        scenery::Tree t;
        uint8_t cover;
        float j;
        Species want;
    };
    // Several rows straddle a threshold: at 17 m, kind 1 turns from Pine to Spruce between 0.34
    // and 0.35, while at 16 m even 0.01 gives Spruce. At 15 m, kind 0 is a Poplar with crown 3 but
    // an Oak with crown 4.
    const Case cases[] = {
        {tree(0, 0, 3, 1, 2), 8, 0.9f, Species::Bush},
        {tree(0, 0, 17, 3, 1), 0, 0.34f, Species::Pine},
        {tree(0, 0, 17, 3, 1), 0, 0.35f, Species::Spruce},
        {tree(0, 0, 16, 3, 1), 0, 0.01f, Species::Spruce},
        {tree(0, 0, 10, 3, 0), 6, 0.9f, Species::Fruit},
        {tree(0, 0, 12, 3, 0), 6, 0.9f, Species::Ash},
        {tree(0, 0, 12, 3, 0), 6, 0.05f, Species::Birch},
        {tree(0, 0, 15, 3, 0), 0, 0.5f, Species::Poplar},
        {tree(0, 0, 15, 4, 0), 0, 0.5f, Species::Oak},
        {tree(0, 0, 13, 0, 0), 0, 0.5f, Species::Poplar}, // crown 0 counts as 0.5
        {tree(0, 0, 20, 5, 0), 0, 0.05f, Species::Linden},
        {tree(0, 0, 10, 3, 0), 0, 0.41f, Species::Linden},
        {tree(0, 0, 10, 3, 0), 0, 0.71f, Species::Oak},
        {tree(0, 0, 10, 3, 0), 0, 0.72f, Species::Ash},
    };
    for (const Case &c : cases)
        EXPECT_EQ(speciesOf(c.t, c.cover, c.j, false), c.want) << c.t.height << " " << c.j;
}

TEST(TreeIdentity, RegionalMixPicksByWeightAndHonoursEligibility) {
    struct Case {
        scenery::Tree t;
        uint8_t cover;
        float j;
        Species want;
    };
    const Case cases[] = {
        {tree(0, 0, 10, 2, 1), 0, 0.59f, Species::Spruce},
        {tree(0, 0, 10, 2, 1), 0, 0.6f, Species::Fir},
        {tree(0, 0, 10, 2, 1), 0, 0.76f, Species::Pine},
        {tree(0, 0, 10, 3, 0), 8, 0.0f, Species::Beech},
        {tree(0, 0, 10, 3, 0), 8, 0.999f, Species::Birch},
        {tree(0, 0, 10, 3, 0), 0, 0.0f, Species::Fruit},
        {tree(0, 0, 10, 3, 0), 3, 0.0f, Species::Oak},
        {tree(0, 0, 15, 3, 0), 8, 0.5f, Species::Beech},
    };
    for (const Case &c : cases) EXPECT_EQ(speciesOf(c.t, c.cover, c.j, true), c.want) << c.j;
    // An ineligible species must be missing for the whole unit interval, not just for one draw,
    // hence the sweep in steps of 0.001.
    for (float j = 0; j < 1; j += 0.001f) {
        EXPECT_NE(speciesOf(tree(0, 0, 25, 3, 0), 8, j, true), Species::Birch);
        EXPECT_NE(speciesOf(tree(0, 0, 12, 6, 0), 0, j, true), Species::Fruit);
    }
}

TEST(TreeIdentity, RegionalMixNeedsTheDenseFlagAndTheRegion) {
    // Over many positions a forest broadleaf in the region becomes Beech often; outside it never.
    int inside = 0, outside = 0, sparse = 0;
    const auto region = raster(46.0, 14.5), elsewhere = raster(47.0, 14.5);
    // x runs from 1 to 6.97, which stays inside the 10 m forest cell. Steps of 0.03 m put about
    // eight trees in each quarter-metre cell, so the 200 trees cover only 24 different cells.
    for (int i = 0; i < 200; ++i) {
        const auto t = tree(1 + 0.03f * i, 2, 10, 3, 0);
        inside += identity(t, region, {0, 0}, 5, true).species == Species::Beech;
        outside += identity(t, elsewhere, {0, 0}, 5, true).species == Species::Beech;
        sparse += identity(t, region, {0, 0}, 5, false).species == Species::Beech;
    }
    // 60 of 200 asks for a share above 30 %, a loose bound that does not depend on the exact
    // draws.
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(sparse, 0);
}
