/*
 * Runs the two edge builders through the slots the assembly uses, on a small course with forty
 * plots, one record without points and four tree records. The tests compare the tree height with a
 * hand-worked value, the enclosure slot with direct calls to the emitter, and one worker with
 * eight. A Course is filled by its constructor; each build then sets the density flag and returns
 * its own lists.
 */
#include "terrain/SceneryEdges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "buildings/Enclosures.h"
#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;
using test_course::noBudget;
using test_course::roadAlongZ100;
using test_course::straightNorth;

namespace scenery_edges_test {

// A crown 8 m up over every tree, bushes included.
SceneryBuilders everyCrown() {
    SceneryBuilders b;
    b.crownShade = [](const scenery::Tree &t, const scenery::Scenery &s, const grid::Grid &, uint32_t, bool) {
        real::Crown k;
        k.present = true;
        k.centre = {t.position[0] + s.offset()[0], 8, t.position[1] + s.offset()[1]};
        k.shade = {k.centre, {1 / 3.0f, 1 / 4.0f, 1 / 3.0f}, 0.14f, 4};
        return std::optional<real::Crown>(k);
    };
    return b;
}

struct Built {
    std::vector<mesh::Vertex> walls;
    std::vector<mesh::Chunk> wallChunks;
    std::vector<std::vector<mesh::Vertex>> enclosures;
    std::vector<ground_shadows::Upright> uprights;
};

// `inputs.scenery` points at this object's own `scenery`, so a Course has to stay where it was
// built: a copy's inputs would still point into the first one.
struct Course {
    grid::Grid grid = roadAlongZ100();
    route::Route route = straightNorth();
    scenery::SceneryData data;
    std::optional<scenery::Scenery> scenery;
    assembly::Inputs inputs;
    keepout::KeepOut keepOut;
    Course() {
        // Forty plots by the road: fences, walls and hedges, some across the road.
        for (int i = 0; i < 40; ++i) {
            // Plot 0 starts at z 104 and its last point lies 12 m back, at z 92, so it crosses the
            // road at z 100; plot 1 runs from z 108 to 114 and stays beside it.
            const float x = 5 + 6.0f * float(i), z = 104 + float(i % 5) * 4;
            scenery::Enclosure e;
            e.kind = uint8_t(i % 4);
            e.height = 0.8f + 0.1f * float(i % 7);
            e.points = {{x, z}, {x + 5, z}, {x + 5, z + (i % 3 == 0 ? -12.0f : 6.0f)}};
            data.enclosures.push_back(e);
        }
        data.enclosures.push_back({}); // a damaged record with no point
        // If the 40 m bush were counted, the mean of 15 and 25 would rise from 20 to about 26.7.
        data.trees = {{{50, 50}, 15, 3, 0}, {{60, 50}, 25, 3, 0}, {{55, 55}, 40, 2, 2}, {{90, 50}, 100, 3, 0}};
        scenery.emplace(data, 0, 0);
        inputs.look = look::Look::builtIn(false);
        inputs.scenery = &*scenery;
    }
    // Both slots as the extras' assembly asks them.
    Built build(unsigned processors, bool dense, const real::Placed *placed) {
        inputs.dense = dense;
        Built b;
        // The slots write into `b.uprights` by reference, so `b` must exist before them and they
        // must not be used once it is returned.
        const assembly::ExtraBuilders slots = scenery_edges::builders(b.uprights);
        if (placed) slots.forestWalls(route, grid, inputs, *placed, b.walls, b.wallChunks);
        const assembly::EnclosureJob job {grid, inputs, keepOut, dense ? 2.0f : 1.0f, dense ? 30.0f : 90.0f, processors};
        b.enclosures = slots.enclosures(job);
        return b;
    }
};

TEST(SceneryEdges, TreeHeightFromTheCrownsAround) {
    Course c;
    const real::Placed placed = real::Placed::create(*c.scenery, c.grid, noBudget(c.data), 7, everyCrown());
    // Two trees of 15 and 25 m within 24 m; the bush and the tree 40 m off do not count.
    EXPECT_FLOAT_EQ(scenery_edges::treeHeightAt(placed, c.data, 50, 50), 0.85f * 20);
    // No crown is near, so the count is zero and the default height applies.
    EXPECT_EQ(scenery_edges::treeHeightAt(placed, c.data, 200, 200), 18.0f);
}

TEST(SceneryEdges, EnclosuresOneListEachInOrderWithTheirUprights) {
    Course c;
    const Built b = c.build(1, false, nullptr);
    // Offset, seed, density and obstacles are left at their defaults, and the direct calls match
    // the slot only while the course's inputs amount to the same values.
    enclosures::Inputs in;
    in.grid = &c.grid;
    in.look = &c.inputs.look;
    in.keepOut = &c.keepOut;
    ASSERT_EQ(b.enclosures.size(), c.data.enclosures.size());
    size_t drawn = 0, uprights = 0;
    for (size_t i = 0; i < c.data.enclosures.size(); ++i) {
        const enclosures::Result r = enclosures::emit(c.data.enclosures[i], in);
        uprights += r.uprights.size();
        ASSERT_EQ(b.enclosures[i].size(), r.vertices.size()) << i;
        // An enclosure that draws nothing still keeps its list, so index i means the same plot on
        // both sides.
        if (r.vertices.empty()) continue;
        ++drawn;
        EXPECT_EQ(std::memcmp(b.enclosures[i].data(), r.vertices.data(), r.vertices.size() * sizeof(mesh::Vertex)), 0);
    }
    // Guards against a pass with hardly anything drawn.
    EXPECT_GT(drawn, 20u);
    EXPECT_EQ(b.uprights.size(), uprights);
    EXPECT_GT(uprights, 20u);
}

TEST(SceneryEdges, SameOnOneAndEightWorkers) {
    for (bool dense : {false, true}) {
        Course c;
        const real::Placed placed = real::Placed::create(*c.scenery, c.grid, noBudget(c.data), 7, everyCrown());
        const Built one = c.build(1, dense, &placed), eight = c.build(8, dense, &placed);
        ASSERT_EQ(one.enclosures.size(), eight.enclosures.size());
        for (size_t i = 0; i < one.enclosures.size(); ++i) {
            ASSERT_EQ(one.enclosures[i].size(), eight.enclosures[i].size());
            EXPECT_EQ(std::memcmp(one.enclosures[i].data(), eight.enclosures[i].data(),
                                  one.enclosures[i].size() * sizeof(mesh::Vertex)),
                      0);
        }
        ASSERT_EQ(one.walls.size(), eight.walls.size());
        EXPECT_EQ(std::memcmp(one.walls.data(), eight.walls.data(), one.walls.size() * sizeof(mesh::Vertex)), 0);
        ASSERT_EQ(one.uprights.size(), eight.uprights.size());
        EXPECT_EQ(std::memcmp(one.uprights.data(), eight.uprights.data(), one.uprights.size() * sizeof(ground_shadows::Upright)), 0);
    }
}

TEST(SceneryEdges, NothingWithoutScenery) {
    Course c;
    const real::Placed placed = real::Placed::create(*c.scenery, c.grid, noBudget(c.data), 7, everyCrown());
    // Taken away only now, since the placement index above is built from it.
    c.inputs.scenery = nullptr;
    const Built b = c.build(4, true, &placed);
    EXPECT_TRUE(b.walls.empty());
    EXPECT_TRUE(b.wallChunks.empty());
    EXPECT_TRUE(b.enclosures.empty());
    EXPECT_TRUE(b.uprights.empty());
}

} // namespace scenery_edges_test
