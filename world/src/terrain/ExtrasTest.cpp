// The assembly of extras in the terrain build: the order of its source kinds, one chunk per maize
// field and enclosure that drew anything, the builders' slots, near-only chunks on a ground with a
// coarse level, and the same bytes on any number of workers.
#include "terrain/Extras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "furniture/TestCourse.h"
#include "terrain/BuildParts.h"

using namespace vw;
using namespace vw::terrain;

namespace extras_test {

// Thirteen points 50 m apart along x, from 0 to 600, at height zero. The spacing is constant, so
// the running distance adds a plain 50 and the length comes to 600.
route::Route straightEast() {
    route::Route r;
    for (float x = 0; x <= 600; x += 50) r.points.push_back({x, 0, 0});
    r.distances.assign(r.points.size(), 0);
    for (size_t i = 1; i < r.points.size(); ++i) r.distances[i] = r.distances[i - 1] + 50;
    r.grades.assign(r.points.size(), 0);
    r.length = r.distances.back();
    return r;
}

// Maize south of the road and meadow north of it, with two maize parcels and a wheat parcel.
scenery::SceneryData farmland(bool withMaize) {
    scenery::SceneryData d = test_course::flatCoverGrid([](uint32_t, bool north) { return uint8_t(north ? 6 : 13); });
    auto parcel = [&](float x0, float z0, float x1, float z1, uint8_t cls) {
        scenery::Field f;
        f.points = {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
        f.bounds = {x0, z0, x1, z1};
        f.rowAngle = 0.4f;
        f.coverClass = cls;
        d.fields.push_back(f);
    };
    // The last argument decides whether the outer two parcels are maize. Without it they take
    // class 3 like the middle one, while the raster below stays 13 south of the road: the extras
    // pick maize by a field's own class, so no stand is built.
    parcel(40, 10, 140, 70, withMaize ? 13 : 3);
    parcel(200, 12, 260, 40, 3);
    parcel(320, 15, 430, 65, withMaize ? 13 : 3);
    // Three default enclosures, there only so that a builder has a list to answer for.
    d.enclosures.resize(3);
    return d;
}

// Scenery with the build parameters that point at it. `params.scenery` holds the address of this
// object's own `placed`, so a copied or moved Course would still point into the old one. `data` is
// declared before `placed` because `placed` is constructed from it.
struct Course {
    scenery::SceneryData data;
    scenery::Scenery placed;
    Params params;
    explicit Course(bool withMaize) : data(farmland(withMaize)), placed(data, 0, 0) {
        params.look = look::Look::builtIn(false);
        params.scenery = &placed;
    }
};

std::vector<uint8_t> kindsOf(const Parts &p) {
    std::vector<uint8_t> k;
    for (const auto &s : p.sources) k.push_back(s.kind);
    return k;
}

// Gives the number of sources when the kind is absent, so callers check the result against the
// size before they index with it.
size_t indexOf(const Parts &p, uint8_t kind) {
    for (size_t i = 0; i < p.sources.size(); ++i)
        if (p.sources[i].kind == kind) return i;
    return p.sources.size();
}

// The chunks that start in [first, end).
std::vector<mesh::Chunk> chunksIn(const Parts &p, uint32_t first, uint32_t end) {
    std::vector<mesh::Chunk> out;
    // A chunk counts by its start alone; one that ran on past `end` would still be listed.
    for (const auto &c : p.chunks)
        if (c.firstVertex >= first && c.firstVertex < end) out.push_back(c);
    return out;
}

TEST(Extras, MaizeFieldsComeFirstOneChunkEach) {
    const Course course(true);
    const Parts p = buildParts(straightEast(), course.params, nullptr, 1);
    const size_t m = indexOf(p, 6);
    // The next source must exist too, since its first vertex is where the maize section ends.
    ASSERT_LT(m + 1, p.sources.size());
    // Not a dense scene: no forest walls, the enclosures follow the maize directly.
    EXPECT_EQ(p.sources[m + 1].kind, 8);
    const uint32_t first = p.sources[m].firstVertex, end = p.sources[m + 1].firstVertex;
    ASSERT_LT(first, end);
    const auto maize = chunksIn(p, first, end);
    ASSERT_EQ(maize.size(), 2u); // the wheat parcel is no maize
    // The two chunks must tile the section exactly, with no gap, overlap or vertex left over.
    EXPECT_EQ(maize[0].firstVertex, first);
    EXPECT_EQ(maize[0].firstVertex + maize[0].vertexCount, maize[1].firstVertex);
    EXPECT_EQ(maize[1].firstVertex + maize[1].vertexCount, end);
    // Field order, seen by position: the parcels span x 40 to 140 and 320 to 430, so the limits of
    // 150 and 310 leave 10 m for leaves that reach over an edge.
    EXPECT_LT(maize[0].max.x, 150);
    EXPECT_GT(maize[1].min.x, 310);
    for (uint32_t i = first; i < end; ++i) {
        const float material = std::round(p.vertices[i].extra.x);
        ASSERT_TRUE(material == 16 || material == 17) << i;
    }
    // Then the furniture's four sections.
    const std::vector<uint8_t> kinds = kindsOf(p);
    const std::vector<uint8_t> furniture {8, 9, 10, 11, 12};
    // The five kinds must stand in one unbroken run, not merely somewhere in this order.
    EXPECT_NE(std::search(kinds.begin() + long(m), kinds.end(), furniture.begin(), furniture.end()), kinds.end());
}

TEST(Extras, WithoutMaizeTheKindIsStillMarkedAndWithoutSceneryNothingIs) {
    const Course course(false);
    const Parts p = buildParts(straightEast(), course.params, nullptr, 1);
    const size_t m = indexOf(p, 6);
    ASSERT_LT(m + 1, p.sources.size());
    // The pair is pushed before the fields are merged, so with no maize both kinds start at the
    // same vertex.
    EXPECT_EQ(p.sources[m].firstVertex, p.sources[m + 1].firstVertex);
    Params bare = course.params;
    bare.scenery = nullptr;
    // Without scenery the extras return before pushing a source, so none of their kinds, 6 to 15,
    // may appear. The cast prints the kind as a number, not a character.
    for (uint8_t k : kindsOf(buildParts(straightEast(), bare, nullptr, 1))) EXPECT_TRUE(k < 6 || k == 16) << int(k);
}

TEST(Extras, TheBuildersSlotsTakeEnclosuresAndLeaveForestWallsToDenseScenes) {
    const Course course(false);
    assembly::ExtraBuilders builders;
    size_t walls = 0, calls = 0;
    builders.forestWalls = [&](const route::Route &, const grid::Grid &, const assembly::Inputs &, const real::Placed &,
                               std::vector<mesh::Vertex> &, std::vector<mesh::Chunk> &) { ++walls; };
    builders.enclosures = [&](const assembly::EnclosureJob &job) {
        // One call serves the whole list of enclosures, not one call each.
        ++calls;
        // The values for a scene that is not dense; a dense one would give 2 and 30.
        EXPECT_EQ(job.wallScale, 1);
        EXPECT_EQ(job.reach, 90);
        EXPECT_EQ(job.inputs.scenery->data().enclosures.size(), 3u);
        std::vector<std::vector<mesh::Vertex>> lists(3);
        // The middle list stays empty and must add neither vertices nor a chunk: 3 + 0 + 6 gives
        // the 9 vertices and two chunks expected below.
        lists[0].assign(3, mesh::Vertex {{10, 1, 20}, {0, 1, 0}, {1, 1, 1}, {0, 0, 0, 0}});
        lists[2].assign(6, mesh::Vertex {{30, 2, 40}, {0, 1, 0}, {1, 1, 1}, {0, 0, 0, 0}});
        return lists;
    };
    Params params = course.params;
    params.extras = &builders;
    const Parts p = buildParts(straightEast(), params, nullptr, 1);
    EXPECT_EQ(calls, 1u);
    EXPECT_EQ(walls, 0u);
    EXPECT_EQ(indexOf(p, 7), p.sources.size());
    const size_t e = indexOf(p, 8);
    ASSERT_LT(e + 1, p.sources.size());
    const uint32_t first = p.sources[e].firstVertex;
    EXPECT_EQ(p.sources[e + 1].firstVertex, first + 9);
    // One chunk per enclosure that drew anything.
    const auto chunks = chunksIn(p, first, first + 9);
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].vertexCount, 3u);
    EXPECT_EQ(chunks[1].vertexCount, 6u);
    // The six vertices share one point, so the box's corner shows that the third enclosure's list
    // came second.
    EXPECT_EQ(chunks[1].min, (Vec3 {30, 2, 40}));
    EXPECT_EQ(chunks[1].detail, mesh::kAnyDistance);
}

TEST(Extras, ACoarseGroundDrawsMaizeNearOnly) {
    Course course(true);
    // A coarse ground level is what makes the build ask for near-only extras.
    course.params.farGroundStride = 3;
    const Parts p = buildParts(straightEast(), course.params, nullptr, 1);
    const size_t m = indexOf(p, 6);
    ASSERT_LT(m + 1, p.sources.size());
    const auto maize = chunksIn(p, p.sources[m].firstVertex, p.sources[m + 1].firstVertex);
    ASSERT_EQ(maize.size(), 2u);
    for (const auto &c : maize) EXPECT_EQ(c.detail, mesh::kNearDetail);
}

TEST(Extras, SideStreetsAndRoundaboutsShowAtAnyDistanceWithOrWithoutACoarseGround) {
    for (uint8_t stride : {uint8_t(0), uint8_t(3)}) {
        SCOPED_TRACE(int(stride));
        Course course(false);
        // A village street in the meadow north of the road, and a roundabout on the road.
        scenery::Street street;
        street.width = 5;
        street.points = {{100, -120}, {200, -110}, {300, -120}};
        course.data.streets.push_back(street);
        scenery::Street ring;
        ring.ring = true;
        ring.width = 7;
        // The modulo brings step 32 back to angle 0, so the last of the 33 points equals the first
        // exactly and the ring closes without a rounding gap.
        for (int k = 0; k <= 32; ++k) {
            const float t = 6.2831855f * float(k % 32) / 32;
            ring.points.push_back({300 + 12 * std::cos(t), 12 * std::sin(t)});
        }
        course.data.streets.push_back(ring);
        // Rebuilt once the streets are in `data`, and assigned into the same object so that
        // `params.scenery` stays valid.
        course.placed = scenery::Scenery(course.data, 0, 0);
        course.params.farGroundStride = stride;
        const Parts p = buildParts(straightEast(), course.params, nullptr, 1);
        const size_t r = indexOf(p, 13), st = indexOf(p, 15);
        ASSERT_LT(st, p.sources.size());
        const auto rings = chunksIn(p, p.sources[r].firstVertex, p.sources[r + 1].firstVertex);
        // This range runs to the end of the vertex list, so chunks of anything placed after the
        // streets would be checked too.
        const auto streets = chunksIn(p, p.sources[st].firstVertex, uint32_t(p.vertices.size()));
        // An empty list would let the loops below pass without checking anything.
        ASSERT_FALSE(rings.empty());
        ASSERT_FALSE(streets.empty());
        for (const auto &c : rings) EXPECT_EQ(c.detail, mesh::kAnyDistance);
        // With a stride of 3, leaf cards along a street are split off into near-only chunks, so
        // this holds only while the street brings none.
        for (const auto &c : streets) EXPECT_EQ(c.detail, mesh::kAnyDistance);
    }
}

template <class T> bool sameBytes(const std::vector<T> &a, const std::vector<T> &b) {
    // Comparing bytes is stricter than comparing values: 0 and -0 differ. Empty lists skip memcmp,
    // as their data pointer may be null.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

TEST(Extras, TheSameOnOneAndEightWorkers) {
    const Course course(true);
    const Parts one = buildParts(straightEast(), course.params, nullptr, 1);
    const Parts eight = buildParts(straightEast(), course.params, nullptr, 8);
    EXPECT_TRUE(sameBytes(one.vertices, eight.vertices));
    EXPECT_TRUE(sameBytes(one.chunks, eight.chunks));
    ASSERT_EQ(one.sources.size(), eight.sources.size());
    // Compared member by member, so that padding within a source cannot matter.
    for (size_t i = 0; i < one.sources.size(); ++i) {
        EXPECT_EQ(one.sources[i].firstVertex, eight.sources[i].firstVertex);
        EXPECT_EQ(one.sources[i].kind, eight.sources[i].kind);
    }
    EXPECT_EQ(one.centre, eight.centre);
}

} // namespace extras_test
