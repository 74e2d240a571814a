#include "terrain/ProceduralTrees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

// Open country of 48 × 48 stored vertices at `height`, 40 m from the route.
grid::Grid country(float height) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 48, 48);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        v.y = height;
        v.margin = 100;
        v.routeDistance = 40;
    });
    return g;
}

heightfield::Heightfield flatField(const grid::Grid &g, float height, float ceiling) {
    heightfield::Heightfield h;
    h.tiles = g.tiles;
    h.values.assign(g.tiles.storedVertices, height);
    h.defaultHeight = height;
    h.ceiling = ceiling;
    h.sunDirection = {0.5f, 0.4f, 0.3f};
    return h;
}

assembly::Inputs withDensity(float density) {
    assembly::Inputs in;
    in.look = look::Look::builtIn(false);
    in.look.set("tree_density", density);
    return in;
}

TEST(ProceduralTrees, ConifersAndBroadleavesFaceOutwards) {
    const look::Look look = look::Look::builtIn(false);
    for (bool broad : {false, true}) {
        woods::Tree t;
        t.x = 10, t.y0 = 2, t.z = -4, t.size = 1.2f, t.turn = 0.7f, t.broadleaf = broad, t.shadow = 0.5f;
        std::vector<mesh::Vertex> v;
        woods::emit(t, look, v);
        ASSERT_EQ(v.size(), broad ? 81u : 36u);
        for (size_t i = 0; i < v.size(); i += 3) {
            const Vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3;
            const Vec3 axis {t.x, centroid.y, t.z};
            // Sloping faces look away from the axis (the crown's top and bottom caps too).
            const Vec3 away = centroid - axis;
            if (std::hypot(away.x, away.z) > 0.3f) {
                EXPECT_GT(dot(v[i].normal, away), -1e-4f) << broad << " " << i;
            }
            EXPECT_EQ(v[i].extra.y, 0.5f);
        }
        // A conifer stands 11 × size tall; a broadleaf's crown tops out above its trunk.
        float top = -1e30f;
        for (const auto &p : v) top = std::max(top, p.position.y);
        if (!broad) {
            EXPECT_NEAR(top, 2 + 11 * 1.2f, 1e-4f);
        } else {
            EXPECT_GT(top, 2 + 2.6f * 1.2f + 1.0f);
        }
    }
}

TEST(ProceduralTrees, DensityNoiseAndTheRoadDecideWhereWoodsGrow) {
    const grid::Grid g = country(0);
    const heightfield::Heightfield field = flatField(g, 0, 0);
    std::vector<mesh::Vertex> none, some, dense;
    woods::plant(g, field, withDensity(0), 0, 0, none);
    EXPECT_TRUE(none.empty());
    woods::plant(g, field, withDensity(1), 0, 0, some);
    woods::plant(g, field, withDensity(40), 0, 0, dense);
    EXPECT_GT(dense.size(), some.size());
    // Lit: the sun ray climbs above the ceiling at once.
    for (const auto &v : dense) EXPECT_EQ(v.extra.y, 0);
    // Within 15 m of the road nothing grows, whatever the density.
    grid::Grid road = country(0);
    for (auto &v : road.vertices) v.routeDistance = 14;
    std::vector<mesh::Vertex> onRoad;
    woods::plant(road, field, withDensity(40), 0, 0, onRoad);
    EXPECT_TRUE(onRoad.empty());
    // A cabin keeps 11 m around it clear.
    assembly::Inputs cabins = withDensity(40);
    for (int i = 0; i < 24; ++i)
        for (int k = 0; k < 24; ++k) {
            cabins::Cabin c;
            c.position = {9.0f * float(i), 0, 9.0f * float(k)};
            cabins.cabins.push_back(c);
        }
    std::vector<mesh::Vertex> crowded;
    woods::plant(g, field, cabins, 0, 0, crowded);
    EXPECT_TRUE(crowded.empty());
    // Terrain towering over every tree shadows each one fully.
    const heightfield::Heightfield wall = flatField(g, 500, 500);
    std::vector<mesh::Vertex> shaded;
    woods::plant(g, wall, withDensity(40), 0, 0, shaded);
    ASSERT_FALSE(shaded.empty());
    for (const auto &v : shaded) EXPECT_EQ(v.extra.y, 1);
}

} // namespace
