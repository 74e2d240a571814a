#include "terrain/Placed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "furniture/TestCourse.h"
#include "terrain/RealColors.h"

using namespace vw;
using namespace vw::terrain;
using test_course::noBudget;
using test_course::roadAlongZ100;

namespace placed_test {

// Forest land over the whole grid: 90 × 90 cells of 3 m.
scenery::SceneryData forest(uint8_t cls = 8) {
    scenery::SceneryData d;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, cls);
    d.heights.assign(90 * 90, 0);
    return d;
}

// A crown 8 m above the foot of every tree of kind 0; trees of other kinds have none.
SceneryBuilders crowns() {
    SceneryBuilders b;
    b.crownShade = [](const scenery::Tree &t, const scenery::Scenery &s, const grid::Grid &, uint32_t, bool) {
        std::optional<real::Crown> c;
        if (t.kind == 0) {
            real::Crown k;
            k.present = true;
            k.centre = {t.position[0] + s.offset()[0], 8, t.position[1] + s.offset()[1]};
            k.shade = {k.centre, {1 / 3.0f, 1 / 4.0f, 1 / 3.0f}, 0.14f, 4};
            c = k;
        }
        return c;
    };
    return b;
}

TEST(PlacementIndex, SortsTreesAndBuildingsIntoTheirTiles) {
    const grid::Grid g = roadAlongZ100();
    scenery::SceneryData d = forest();
    d.trees = {{{10, 10}, 15, 3, 0}, {{9 * 24 + 1, 5}, 15, 3, 1}, {{9 * 29 + 0.5f, 5}, 15, 3, 0}, {{-1, 5}, 15, 3, 0}, {{20, 9 * 25}, 15, 3, 0}};
    scenery::Building h;
    h.centre = {9 * 24 + 3, 9 * 24 + 3};
    d.buildings = {h};
    const scenery::Scenery sc(d, 0, 0);
    const real::Placed p = real::Placed::create(sc, g, noBudget(d), 7, crowns());
    EXPECT_EQ(p.treesOf(0, 0), (std::vector<uint32_t> {0}));
    EXPECT_EQ(p.treesOf(24, 0), (std::vector<uint32_t> {1})); // the last column's tree is in no list
    EXPECT_EQ(p.treesOf(0, 24), (std::vector<uint32_t> {4}));
    EXPECT_EQ(p.buildingsOf(24, 24), (std::vector<uint32_t> {0}));
    // Every tree has a crown record; only those with a crown are on the crown grid.
    ASSERT_EQ(p.crowns.size(), 5u);
    EXPECT_TRUE(p.crowns[2].present && p.crowns[3].present);
    EXPECT_FALSE(p.crowns[1].present);
    EXPECT_EQ(p.crownCell(0, 0), (std::vector<uint32_t> {0}));
    EXPECT_EQ(p.crownCell(9, 0), std::vector<uint32_t> {});
    EXPECT_EQ(p.crownCell(-1, 0), (std::vector<uint32_t> {3}));
    EXPECT_TRUE(p.fillTrees.empty()); // no dense scene
}

TEST(PlacementIndex, CrownsNearLieWithinTwentyFourMetres) {
    const grid::Grid g = roadAlongZ100();
    scenery::SceneryData d = forest();
    d.trees = {{{50, 50}, 15, 3, 0}, {{74, 50}, 15, 3, 0}, {{73.9f, 50}, 15, 3, 0}, {{60, 60}, 15, 3, 1}};
    const scenery::Scenery sc(d, 0, 0);
    const real::Placed p = real::Placed::create(sc, g, noBudget(d), 7, crowns());
    std::vector<uint32_t> seen;
    p.crownsNear(50, 50, [&](uint32_t k, const real::Crown &) { seen.push_back(k); });
    EXPECT_EQ(seen, (std::vector<uint32_t> {0, 2})); // exactly 24 m away is not near; no crown, none
    EXPECT_FALSE(p.clear(53, 50, 3.5f));
    EXPECT_TRUE(p.clear(53, 50, 3.0f));
    EXPECT_TRUE(p.clear(150, 150, 20));
}

budget::Budget dense(const scenery::SceneryData &d) {
    budget::Budget b = noBudget(d);
    b.dense = true;
    return b;
}

TEST(ForestFill, FillsForestLandByTheRoadInTwoLayers) {
    const grid::Grid g = roadAlongZ100();
    const scenery::SceneryData d = forest();
    const scenery::Scenery sc(d, 0, 0);
    const real::Placed p = real::Placed::create(sc, g, dense(d), 7, {});
    size_t tall = 0, low = 0;
    for (const scenery::Tree &t : p.fillTrees) {
        const float road = std::fabs(t.position[1] - 100);
        if (t.kind == 2) {
            ++low;
            EXPECT_GE(road, 6.3f - 1e-3f);
            EXPECT_LE(road, 15 + 1e-3f);
            EXPECT_GE(t.height, 0.8f);
            EXPECT_LT(t.height, 1.8f);
            EXPECT_GE(t.crownRadius, 0.6f);
            EXPECT_LT(t.crownRadius, 1.2f);
        } else {
            ++tall;
            EXPECT_GE(road, 11 - 1e-3f);
            EXPECT_LE(road, 52 + 1e-3f);
            // No crowns around: the default mean of 20 m and 3.2 m.
            EXPECT_GE(t.height, 16);
            EXPECT_LT(t.height, 23);
            EXPECT_GE(t.crownRadius, 2.4f);
            EXPECT_LT(t.crownRadius, 3.68f);
        }
    }
    EXPECT_GT(tall, 50u);
    EXPECT_GT(low, 50u);
    // Every fill tree on the grid's cells is listed by its tile, in order.
    std::vector<uint32_t> want[2][2];
    for (uint32_t m = 0; m < p.fillTrees.size(); ++m) {
        const float x = p.fillTrees[m].position[0], z = p.fillTrees[m].position[1];
        if (x >= 0 && z >= 0 && x < 9 * 29 && z < 9 * 29) want[z >= 216][x >= 216].push_back(m);
    }
    for (uint64_t r0 : {0u, 24u})
        for (uint64_t c0 : {0u, 24u}) EXPECT_EQ(p.fillTreesOf(c0, r0), want[r0 / 24][c0 / 24]);
    // The same inputs give the same fill.
    const real::Placed again = real::Placed::create(sc, g, dense(d), 7, {});
    ASSERT_EQ(again.fillTrees.size(), p.fillTrees.size());
    for (size_t m = 0; m < p.fillTrees.size(); ++m) {
        const scenery::Tree &a = again.fillTrees[m], &b = p.fillTrees[m];
        EXPECT_TRUE(a.position == b.position && a.height == b.height && a.crownRadius == b.crownRadius && a.kind == b.kind);
    }
}

TEST(ForestFill, NoFillOffForestOrBesideCrowns) {
    const grid::Grid g = roadAlongZ100();
    const scenery::SceneryData meadow = forest(6);
    const scenery::Scenery open(meadow, 0, 0);
    EXPECT_TRUE(real::Placed::create(open, g, dense(meadow), 7, {}).fillTrees.empty());
    // Scenery crowns every 4 m along z = 130 keep the tall layer 4.5 m away from them and
    // hand it their mix and sizes.
    scenery::SceneryData d = forest();
    for (int i = 0; i < 60; ++i) d.trees.push_back({{4.0f * float(i), 130}, 30, 5, 0});
    const scenery::Scenery sc(d, 0, 0);
    const real::Placed p = real::Placed::create(sc, g, dense(d), 7, crowns());
    size_t near = 0;
    for (const scenery::Tree &t : p.fillTrees) {
        if (t.kind == 2) continue;
        for (const scenery::Tree &s : d.trees) EXPECT_GE(std::hypot(t.position[0] - s.position[0], t.position[1] - s.position[1]), 4.5f);
        if (std::fabs(t.position[1] - 130) < 20 && t.position[0] > 30 && t.position[0] < 200) {
            ++near;
            EXPECT_EQ(t.kind, 0); // all scenery neighbours are of kind 0
            EXPECT_GE(t.height, 24);
            EXPECT_GE(t.crownRadius, 3.75f);
        }
    }
    EXPECT_GT(near, 0u);
}

} // namespace placed_test
