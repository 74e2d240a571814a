#include "terrain/Budget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace budget_test {

// The test course's road grid on a gentle ramp, rising 0.1 m a metre east.
grid::Grid roadGrid() { return test_course::roadAlongZ100(100, 1, 0.1f); }

const std::vector<Vec3> kRoute {{0, 0, 100}, {261, 0, 100}};
const std::vector<float> kDistances {0, 261};

// `count` trees `d` m beside the road, spread along it.
void addTrees(scenery::SceneryData &d, uint32_t count, float distance, uint8_t kind = 0) {
    for (uint32_t i = 0; i < count; ++i) d.trees.push_back({{10.0f + float(i % 240), 100 + distance}, 15, 3, kind});
}

std::map<uint8_t, uint32_t> levels(const budget::Budget &b) {
    std::map<uint8_t, uint32_t> out;
    for (uint8_t l : b.trees) ++out[l];
    return out;
}

TEST(TriangleBudget, NothingWithoutScenery) {
    EXPECT_FALSE(budget::Budget::create(nullptr, {0, 0}, roadGrid(), kRoute, kDistances, 261, 7));
}

TEST(TriangleBudget, TwelveHundredNearIsNotDense) {
    const grid::Grid g = roadGrid();
    scenery::SceneryData d;
    addTrees(d, 1200, 10);
    // Not near: exactly 45 m out, on a slope too steep is no candidate, off the modelled ground.
    addTrees(d, 5, 45);
    const auto b = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 261, 7);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->dense);
    EXPECT_EQ(levels(*b), (std::map<uint8_t, uint32_t> {{0, 1205}}));
    d.trees.push_back({{100, 110}, 15, 3, 0});
    const auto dense = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 261, 7);
    ASSERT_TRUE(dense && dense->dense);
}

TEST(TriangleBudget, TiersNearestFirstWithTheKilometreQuota) {
    const grid::Grid g = roadGrid();
    scenery::SceneryData d;
    // The nearest trees are of kind 2, which tier 1 passes over.
    addTrees(d, 20, 6, 2);
    addTrees(d, 1200, 12);
    addTrees(d, 3, 5.3f); // too near the road: no candidate
    const auto b = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 500, 7);
    ASSERT_TRUE(b && b->dense);
    // A 0.5 km course is one kilometre: tier 1 takes 9 in its first pass, 7 in its second.
    EXPECT_EQ(levels(*b), (std::map<uint8_t, uint32_t> {{1, 16}, {2, 130}, {3, 400}, {4, 1223 - 546}}));
    for (uint32_t i = 0; i < 20; ++i) {
        EXPECT_NE(d.trees[i].kind == 2 ? b->trees[i] : 0, 1) << i;
        EXPECT_EQ(b->trees[i], 2) << "the nearest candidates fill tier 2 first";
    }
    for (uint32_t i = 1220; i < 1223; ++i) EXPECT_EQ(b->trees[i], 4);
    // The same seed ranks the same way.
    EXPECT_EQ(budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 500, 7)->trees, b->trees);
}

TEST(TriangleBudget, EachKilometreTakesAtMostItsQuotaFirst) {
    const grid::Grid g = roadGrid();
    // The road's 261 m stand for 2.61 km: every 100 m of it is a kilometre of its own.
    std::vector<Vec3> points;
    std::vector<float> distances;
    for (int i = 0; i <= 261; i += 3) points.push_back({float(i), 0, 100}), distances.push_back(10.0f * float(i));
    scenery::SceneryData d;
    for (int i = 0; i < 600; ++i) d.trees.push_back({{5 + 0.15f * float(i), 108}, 15, 3, 0});   // near, in km 0
    for (int i = 0; i < 300; ++i) d.trees.push_back({{105 + 0.3f * float(i), 130}, 15, 3, 0});  // km 1
    for (int i = 0; i < 301; ++i) d.trees.push_back({{205 + 0.15f * float(i), 130}, 15, 3, 0}); // km 2
    const auto b = budget::Budget::create(&d, {0, 0}, g, points, distances, 2610, 7);
    ASSERT_TRUE(b && b->dense);
    // Tier 1's quota is 0.6 × 16 / 3 = 3 a kilometre: 3 in each, then the 7 nearest left over.
    uint32_t tier1[3] = {};
    for (uint32_t i = 0; i < d.trees.size(); ++i)
        if (b->trees[i] == 1) ++tier1[i < 600 ? 0 : i < 900 ? 1
                                                            : 2];
    EXPECT_EQ(tier1[0], 10u);
    EXPECT_EQ(tier1[1], 3u);
    EXPECT_EQ(tier1[2], 3u);
}

TEST(TriangleBudget, BuildingsNearestSixteenKeepTheirDetail) {
    const grid::Grid g = roadGrid();
    scenery::SceneryData d;
    addTrees(d, 1201, 10);
    auto house = [&](float x, float z) {
        scenery::Building h;
        h.centre = {x, z};
        h.footprint = {{x - 4, z - 4}, {x + 4, z - 4}, {x + 4, z + 4}, {x - 4, z + 4}};
        d.buildings.push_back(h);
    };
    for (int i = 0; i < 20; ++i) house(12.0f + 10 * float(i), 100 + 12 + float(i)); // 8 + i m from the road
    house(50, 104);                                                                 // crosses the 4.6 m band: no candidate
    d.buildings.push_back({});                                                      // no footprint: a candidate at no distance at all
    const auto b = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 261, 7);
    ASSERT_TRUE(b && b->dense);
    uint32_t full = 0, candidates = 0;
    for (const auto &f : b->buildings) full += f[0], candidates += f[1];
    EXPECT_EQ(full, 16u);
    EXPECT_EQ(candidates, 21u);
    EXPECT_EQ(b->buildings[20], (std::array<uint8_t, 2> {0, 0}));
    EXPECT_EQ(b->buildings[21], (std::array<uint8_t, 2> {0, 1}));
    // Ten candidates all keep their detail.
    d.buildings.resize(10);
    const auto few = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 261, 7);
    for (const auto &f : few->buildings) EXPECT_EQ(f, (std::array<uint8_t, 2> {1, 1}));
}

TEST(TriangleBudget, SteepOrEdgeTreesAreNoCandidates) {
    grid::Grid g = roadGrid();
    // The margin falls below 3 m beyond z = 180.
    g.tiles.cells([&](uint64_t, uint64_t, uint64_t e) {
        if (g.vertices[e].z >= 180) g.vertices[e].margin = 2.5f;
    });
    scenery::SceneryData d;
    addTrees(d, 1201, 10);
    addTrees(d, 3, 90); // margin 2.5: no candidate, stays at 4
    const auto b = budget::Budget::create(&d, {0, 0}, g, kRoute, kDistances, 261, 7);
    ASSERT_TRUE(b && b->dense);
    for (uint32_t i = 1201; i < 1204; ++i) EXPECT_EQ(b->trees[i], 4);
}

} // namespace budget_test
