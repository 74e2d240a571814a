/*
 * Builds a course through a test village and reads the sources, vertices and ground back to see
 * what the roads added. Ring, island and street sources are told apart by kinds 13, 14 and 15. Two
 * of the tests change one thing in the scenery, the street mode or a single street, and compare
 * the builds, so the rest of the village has to stay the same between them.
 */
#include "terrain/BuildParts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace scenery_roads_test {

// The test village with a raised island line on the roundabout's north arm.
scenery::SceneryData village() {
    scenery::SceneryData d = test_course::village();
    d.lines.push_back({{296, -40}, {300, -42}, {304, -40}});
    return d;
}

// Each comparison adds 0 or 1, so an entry counts even when it holds no vertices.
size_t countKind(const Parts &p, uint8_t kind) {
    size_t n = 0;
    for (const auto &s : p.sources) n += s.kind == kind;
    return n;
}

} // namespace scenery_roads_test

using namespace scenery_roads_test;

TEST(SceneryRoads, ACourseWithSceneryGetsItsRoundaboutIslandAndStreets) {
    const scenery::SceneryData d = village();
    const scenery::Scenery s(d, 46, 14);
    // The roundabout count below rests on the village having exactly one ring.
    ASSERT_EQ(s.rings().size(), 1u);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s;
    const Parts one = buildParts(test_course::eastward(600), params, nullptr, 1);
    EXPECT_EQ(countKind(one, 13), 1u);
    EXPECT_EQ(countKind(one, 14), 1u);
    // The street and the track share this one entry.
    EXPECT_EQ(countKind(one, 15), 1u);
    // After the streets' source: the village street's asphalt and the track's gravel.
    uint32_t streets = 0;
    for (const auto &src : one.sources)
        if (src.kind == 15) streets = src.firstVertex;
    size_t asphalt = 0, gravel = 0;
    const Vec3 gravelColour = params.look.color(look::Key::gravel).lin();
    // Runs to the end of the vertex list, since the streets are the last thing this build draws.
    for (size_t i = streets; i < one.vertices.size(); ++i) {
        asphalt += one.vertices[i].extra.x == 2;
        gravel += one.vertices[i].color == gravelColour;
    }
    EXPECT_GT(asphalt, 100u);
    EXPECT_GT(gravel, 100u);
    // The same bytes on eight workers.
    const Parts eight = buildParts(test_course::eastward(600), params, nullptr, 8);
    ASSERT_EQ(eight.vertices.size(), one.vertices.size());
    EXPECT_EQ(std::memcmp(eight.vertices.data(), one.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
    EXPECT_EQ(eight.chunks.size(), one.chunks.size());
    ASSERT_EQ(eight.grid.vertices.size(), one.grid.vertices.size());
    // The heights are compared exactly, because the street plans that the ground settles under are
    // also made on the workers.
    for (size_t i = 0; i < one.grid.vertices.size(); ++i) ASSERT_EQ(eight.grid.vertices[i].y, one.grid.vertices[i].y) << i;
}

// Streets painted into the ground (mode 2) or drawn by nobody (mode 0) get no mesh: the build is
// the meshed one cut where its streets begin, roundabout and island kept.
TEST(SceneryRoads, OnlyStreetsBuiltAsMeshesAreMeshed) {
    Params params;
    params.look = look::Look::builtIn(false);
    const scenery::SceneryData d = village();
    const scenery::Scenery meshedScenery(d, 46, 14);
    params.scenery = &meshedScenery;
    const Parts meshed = buildParts(test_course::eastward(600), params, nullptr, 2);
    uint32_t streets = 0;
    for (const auto &src : meshed.sources)
        if (src.kind == 15) streets = src.firstVertex;
    // Without street vertices the cut below would prove nothing.
    ASSERT_GT(meshed.vertices.size(), streets);
    for (uint8_t mode : {0, 2}) {
        SCOPED_TRACE(int(mode));
        scenery::SceneryData other = d;
        other.streetMode = mode;
        const scenery::Scenery s(other, 46, 14);
        // `s` lives for this pass only, so the build that reads it must stay inside the loop.
        params.scenery = &s;
        const Parts p = buildParts(test_course::eastward(600), params, nullptr, 2);
        EXPECT_EQ(countKind(p, 13), 1u);
        EXPECT_EQ(countKind(p, 14), 1u);
        EXPECT_EQ(countKind(p, 15), 0u);
        // The list ends exactly where the meshed build has its first street vertex.
        EXPECT_EQ(p.vertices.size(), streets);
        EXPECT_EQ(p.chunks.size() + 2, meshed.chunks.size()) << "the street's and the track's chunks";
    }
}

TEST(SceneryRoads, TheGroundSettlesUnderTheVillageStreetOnly) {
    Params params;
    params.look = look::Look::builtIn(false);
    const scenery::SceneryData d = village();
    scenery::SceneryData noStreet = d;
    // Takes out the village street, the second in the list, so that any difference in the ground
    // comes from it.
    noStreet.streets.erase(noStreet.streets.begin() + 1);
    const scenery::Scenery with(d, 46, 14), without(noStreet, 46, 14);
    params.scenery = &with;
    const Parts settled = buildParts(test_course::eastward(600), params, nullptr, 2);
    params.scenery = &without;
    const Parts open = buildParts(test_course::eastward(600), params, nullptr, 2);
    // The two grids are paired by index, which needs the same number of vertices in both.
    ASSERT_EQ(settled.grid.vertices.size(), open.grid.vertices.size());
    size_t lowered = 0;
    for (size_t i = 0; i < open.grid.vertices.size(); ++i) {
        const grid::GridVertex &a = settled.grid.vertices[i], &b = open.grid.vertices[i];
        // Settling may lower the ground or leave it; a vertex raised by the street would fail
        // here.
        ASSERT_LE(a.y, b.y) << i;
        if (a.y < b.y) {
            ++lowered;
            // Only under the street (x 150, z −90 to the road), never elsewhere.
            EXPECT_NEAR(a.x, 151, 20) << i;
            EXPECT_LT(a.z, 20) << i;
            EXPECT_GT(a.z, -110) << i;
        }
    }
    // The position checks run on lowered vertices only, so some must exist.
    EXPECT_GT(lowered, 10u);
}

TEST(SceneryRoads, ACourseWithoutSceneryDrawsNoneOfThem) {
    Params params;
    params.look = look::Look::builtIn(false);
    const Parts p = buildParts(test_course::eastward(600), params, nullptr, 2);
    // Without a scenery the road builder returns before it writes a source.
    for (uint8_t k : {13, 14, 15}) EXPECT_EQ(countKind(p, k), 0u);
}
