// The scenery's trees through the whole terrain build with its own tree builders: placed model
// trees and built trees where they may stand, in model key order, the same on any workers, none
// with the vegetation switch off.
#include "terrain/BuildParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "furniture/TestCourse.h"
#include "trees/TreeAsset.h"

using namespace vw;
using namespace vw::terrain;

namespace tree_builders_test {

// Meadow over x 0..300 and forest over 300..600, z −200..200, with rows of trees along the road: tall broadleaves 15 m
// north, conifers 15 m south, bushes 8 m north, broadleaves 7 m south (too near for a model
// of their crown) and one tree on the road itself.
scenery::SceneryData rows() {
    scenery::SceneryData d = test_course::flatScenery(6);
    for (uint32_t r = 0; r < d.rows; ++r)
        for (uint32_t c = 30; c < d.columns; ++c) d.cover[*d.slot(c, r)] = 8; // forest east of x = 300
    for (int i = 0; i < 6; ++i) {
        const float x = 60 + 80.0f * float(i);
        d.trees.push_back({{x, -15}, 14, 4, 0});
        d.trees.push_back({{x + 8, 15}, 16, 3, 1});
        d.trees.push_back({{x + 4, -8}, 2.5f, 1.5f, 2});
        d.trees.push_back({{x + 12, 7}, 13, 5, 0});
        d.trees.push_back({{x + 20, -22 - 5 * float(i % 6)}, 17, 6, 0}); // old trees, in the forest east
    }
    d.trees.push_back({{300, 1}, 14, 4, 0});
    return d;
}

size_t vertsOfKinds(const Parts &p, std::initializer_list<uint8_t> kinds) {
    size_t n = 0;
    for (size_t i = 0; i < p.sources.size(); ++i) {
        if (std::find(kinds.begin(), kinds.end(), p.sources[i].kind) == kinds.end()) continue;
        const size_t end = i + 1 < p.sources.size() ? p.sources[i + 1].firstVertex : p.vertices.size();
        n += end - p.sources[i].firstVertex;
    }
    return n;
}

} // namespace tree_builders_test

using namespace tree_builders_test;

TEST(TreeBuilders, SceneryTreesStandAsModelsAndBuiltTreesClearOfTheRoad) {
    const scenery::SceneryData d = rows();
    const scenery::Scenery s(d, 46, 14);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s;
    const Parts one = buildParts(test_course::eastward(600), params, nullptr, 1);
    // Model trees for the rows that leave their crowns room, built ones for the rest.
    EXPECT_GE(one.trees.size(), 12u);
    EXPECT_LT(one.trees.size(), d.trees.size() - 1);
    size_t leaves = 0, bark = 0;
    for (const mesh::Vertex &v : one.vertices) leaves += std::lround(v.extra.x) == 15, bark += std::lround(v.extra.x) == 14;
    EXPECT_GT(leaves, 300u);
    EXPECT_GT(bark, 100u);
    EXPECT_GT(vertsOfKinds(one, {2, 3}), 0u);
    // Every corner of a built tree lies within its tree's reach.
    for (size_t i = 0; i < one.sources.size(); ++i) {
        if (one.sources[i].kind != 2 && one.sources[i].kind != 3) continue;
        const size_t end = i + 1 < one.sources.size() ? one.sources[i + 1].firstVertex : one.vertices.size();
        for (size_t k = one.sources[i].firstVertex; k < end; ++k) {
            const Vec3 p = one.vertices[k].position;
            float nearest = 1e30f;
            for (const scenery::Tree &t : d.trees) nearest = std::min(nearest, std::hypot(p.x - t.position[0], p.z - t.position[1]));
            ASSERT_LT(nearest, 12.0f) << k << ": " << p.x << " " << p.y << " " << p.z << " source " << i;
            ASSERT_LT(std::fabs(p.y), 25.0f) << k << ": " << p.x << " " << p.y << " " << p.z;
            const auto &e = one.vertices[k].extra;
            const long m = std::lround(e.x);
            ASSERT_TRUE(m == 13 || m == 14 || m == 15) << k << ": " << e.x << " " << e.y << " " << e.z << " " << e.w;
        }
    }
    // Whole triangles only: every object's vertices come in threes.
    for (size_t i = 0; i < one.sources.size(); ++i) {
        const size_t end = i + 1 < one.sources.size() ? one.sources[i + 1].firstVertex : one.vertices.size();
        EXPECT_EQ((end - one.sources[i].firstVertex) % 3, 0u) << "source " << i << " kind " << int(one.sources[i].kind);
    }
    const auto &models = tree_asset::models();
    for (size_t i = 0; i < one.trees.size(); ++i) {
        const tree_asset::PlacedTree &t = one.trees[i];
        SCOPED_TRACE(i);
        // None by the road: bushes from 5 m, the rest from 5.6 m.
        EXPECT_GE(t.roadDistance, 5.0f);
        EXPECT_GE(std::fabs(t.at.z), 5.0f);
        ASSERT_LT(size_t(t.turn.w), models.size());
        // By model, and within a model by the tree's variation: the whole key ascends.
        if (i > 0) {
            EXPECT_LE(one.trees[i - 1].turn.w, t.turn.w);
        }
    }
    // Nothing of the tree on the road: no placed tree and no bark within 4 m of its foot.
    for (const tree_asset::PlacedTree &t : one.trees) EXPECT_GT(std::hypot(t.at.x - 300, t.at.z - 1), 4.0f);
    for (const mesh::Vertex &v : one.vertices)
        if (std::lround(v.extra.x) == 14) {
            EXPECT_GT(std::hypot(v.position.x - 300, v.position.z - 1), 4.0f);
        }
    // The same trees, byte for byte, on eight workers.
    const Parts eight = buildParts(test_course::eastward(600), params, nullptr, 8);
    ASSERT_EQ(eight.trees.size(), one.trees.size());
    EXPECT_EQ(std::memcmp(eight.trees.data(), one.trees.data(), one.trees.size() * sizeof(tree_asset::PlacedTree)), 0);
    ASSERT_EQ(eight.vertices.size(), one.vertices.size());
    EXPECT_EQ(std::memcmp(eight.vertices.data(), one.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
}

TEST(TreeBuilders, WithTheVegetationSwitchOffNoTreeStands) {
    const scenery::SceneryData d = rows();
    const scenery::Scenery s(d, 46, 14);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s;
    params.vegetation = 0;
    const Parts p = buildParts(test_course::eastward(600), params, nullptr, 2);
    EXPECT_TRUE(p.trees.empty());
    EXPECT_EQ(vertsOfKinds(p, {2, 3, 4}), 0u);
}

TEST(TreeBuilders, BuildersOfTheCallerAreKept) {
    const scenery::SceneryData d = rows();
    const scenery::Scenery s(d, 46, 14);
    SceneryBuilders own;
    size_t calls = 0;
    own.tree = [&calls](const scenery::Tree &, const scenery::Scenery &, const grid::Grid &, const heightfield::Heightfield &,
                        const look::Look &, const std::vector<tree_light::Shade> &, uint8_t, std::vector<mesh::Vertex> &,
                        std::vector<tree_asset::PlacedTree> &) { ++calls; };
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s;
    params.builders = &own;
    const Parts p = buildParts(test_course::eastward(600), params, nullptr, 1);
    EXPECT_TRUE(p.trees.empty());
    // Every scenery tree on the ground's tiles reaches the caller's builder, unless the furniture
    // claims its crown.
    EXPECT_GT(calls, d.trees.size() / 2);
}
