#include "terrain/SceneryEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "buildings/Enclosures.h"

using namespace vw;
using namespace vw::terrain;

namespace scenery_edges_test {

// 30 × 30 stored vertices of 9 m from (0, 0), flat, the road along z = 100.
grid::Grid flatGrid() {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered({1, 1, 1, 1}, 30, 30);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c), v.z = 9.0f * float(r);
        v.margin = 100;
        v.routeDistance = std::fabs(v.z - 100);
    });
    g.roadLines = road_lines::RoadLines::build({{0, 0, 100}, {261, 0, 100}}, {0, 261}, false, {});
    return g;
}

route::Route straightNorth() {
    route::RouteInput in;
    for (int i = 0; i <= 20; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

// A crown 8 m up over every tree, bushes included.
SceneryBuilders everyCrown() {
    SceneryBuilders b;
    b.crownShade = [](const scenery::Tree &t, const scenery::Scenery &s, const grid::Grid &, uint32_t, bool) {
        real::Crown k;
        k.present = true;
        k.centre = {t.position[0] + s.offset()[0], 8, t.position[1] + s.offset()[1]};
        k.shade = {k.centre, {1 / 3.0f, 1 / 4.0f, 0, 0}};
        return std::optional<real::Crown>(k);
    };
    return b;
}

budget::Budget noBudget(const scenery::SceneryData &d) {
    budget::Budget b;
    b.trees.assign(d.trees.size(), 0);
    b.buildings.assign(d.buildings.size(), {1, 1});
    return b;
}

struct Built {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    std::vector<clearance::Source> sources;
    std::vector<ground_shadows::Upright> uprights;
};

struct Course {
    grid::Grid grid = flatGrid();
    route::Route route = straightNorth();
    scenery::SceneryData data;
    std::optional<scenery::Scenery> scenery;
    assembly::Inputs inputs;
    keepout::KeepOut keepOut;
    Course() {
        // Forty plots by the road: fences, walls and hedges, some across the road.
        for (int i = 0; i < 40; ++i) {
            const float x = 5 + 6.0f * float(i), z = 104 + float(i % 5) * 4;
            scenery::Enclosure e;
            e.kind = uint8_t(i % 4);
            e.height = 0.8f + 0.1f * float(i % 7);
            e.points = {{x, z}, {x + 5, z}, {x + 5, z + (i % 3 == 0 ? -12.0f : 6.0f)}};
            data.enclosures.push_back(e);
        }
        data.enclosures.push_back({}); // a damaged record with no point
        data.trees = {{{50, 50}, 15, 3, 0}, {{60, 50}, 25, 3, 0}, {{55, 55}, 40, 2, 2}, {{90, 50}, 100, 3, 0}};
        scenery.emplace(data, 0, 0);
        inputs.look = look::Look::builtIn(false);
        inputs.scenery = &*scenery;
    }
    Built build(unsigned processors, bool dense, const real::Placed *placed, uint32_t detail = 0) {
        inputs.dense = dense;
        Built b;
        b.sources.push_back({0, 0});
        b.vertices.resize(3); // what came before
        b.uprights = scenery_edges::build(route, grid, inputs, placed, keepOut, processors, detail,
                                          {b.vertices, b.chunks, b.sources});
        return b;
    }
};

TEST(SceneryEdges, TreeHeightFromTheCrownsAround) {
    Course c;
    const real::Placed placed = real::Placed::create(*c.scenery, c.grid, noBudget(c.data), 7, everyCrown());
    // Two trees of 15 and 25 m within 24 m; the bush and the tree 40 m off do not count.
    EXPECT_FLOAT_EQ(scenery_edges::treeHeightAt(placed, c.data, 50, 50), 0.85f * 20);
    EXPECT_EQ(scenery_edges::treeHeightAt(placed, c.data, 200, 200), 18.0f);
}

TEST(SceneryEdges, EnclosuresMergedInOrderWithOneChunkEach) {
    Course c;
    const Built b = c.build(1, false, nullptr, mesh::kNearDetail);
    // No forest walls without a dense scene: the enclosures' pair follows what came before.
    ASSERT_EQ(b.sources.size(), 2u);
    EXPECT_EQ(b.sources[1].firstVertex, 3u);
    EXPECT_EQ(b.sources[1].kind, 8);
    enclosures::Inputs in;
    in.grid = &c.grid;
    in.look = &c.inputs.look;
    in.keepOut = &c.keepOut;
    size_t drawn = 0, uprights = 0, next = 3;
    for (const scenery::Enclosure &e : c.data.enclosures) {
        const enclosures::Result r = enclosures::emit(e, in);
        uprights += r.uprights.size();
        if (r.vertices.empty()) continue;
        ASSERT_LT(drawn, b.chunks.size());
        const mesh::Chunk &k = b.chunks[drawn++];
        EXPECT_EQ(k.firstVertex, next);
        EXPECT_EQ(k.vertexCount, r.vertices.size());
        EXPECT_EQ(k.detail, mesh::kNearDetail);
        EXPECT_EQ(std::memcmp(&b.vertices[next], r.vertices.data(), r.vertices.size() * sizeof(mesh::Vertex)), 0);
        next += r.vertices.size();
    }
    EXPECT_EQ(b.chunks.size(), drawn);
    EXPECT_GT(drawn, 20u);
    EXPECT_EQ(b.vertices.size(), next);
    EXPECT_EQ(b.uprights.size(), uprights);
    EXPECT_GT(uprights, 20u);
}

TEST(SceneryEdges, SameOnOneAndEightWorkers) {
    for (bool dense : {false, true}) {
        Course c;
        const real::Placed placed = real::Placed::create(*c.scenery, c.grid, noBudget(c.data), 7, everyCrown());
        const Built one = c.build(1, dense, &placed), eight = c.build(8, dense, &placed);
        ASSERT_EQ(one.vertices.size(), eight.vertices.size());
        EXPECT_EQ(std::memcmp(one.vertices.data(), eight.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
        ASSERT_EQ(one.chunks.size(), eight.chunks.size());
        EXPECT_EQ(std::memcmp(one.chunks.data(), eight.chunks.data(), one.chunks.size() * sizeof(mesh::Chunk)), 0);
        ASSERT_EQ(one.uprights.size(), eight.uprights.size());
        EXPECT_EQ(std::memcmp(one.uprights.data(), eight.uprights.data(), one.uprights.size() * sizeof(ground_shadows::Upright)), 0);
        // In a dense scene with a placement index the forest walls' pair comes first.
        ASSERT_EQ(one.sources.size(), dense ? 3u : 2u);
        if (dense) {
            EXPECT_EQ(one.sources[1].kind, 7);
        }
        EXPECT_EQ(one.sources.back().kind, 8);
        EXPECT_EQ(eight.sources.size(), one.sources.size());
    }
}

TEST(SceneryEdges, NothingWithoutScenery) {
    Course c;
    c.inputs.scenery = nullptr;
    const Built b = c.build(4, true, nullptr);
    EXPECT_EQ(b.sources.size(), 1u);
    EXPECT_EQ(b.vertices.size(), 3u);
    EXPECT_TRUE(b.chunks.empty());
    EXPECT_TRUE(b.uprights.empty());
}

} // namespace scenery_edges_test
