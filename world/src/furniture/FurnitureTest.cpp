#include "furniture/Furniture.h"
#include "furniture/TestCourse.h"
#include "terrain/BuildParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

using namespace vw;
using namespace vw::terrain;

namespace {

// A course's scenery with nothing in it: the furniture needs only that there is one.
struct EmptyScenery {
    scenery::SceneryData data;
    scenery::Scenery placed {data, 0, 0};
};

assembly::Inputs sceneryInputs(const scenery::Scenery &s, bool dark = false) {
    assembly::Inputs in;
    in.look = look::Look::builtIn(dark);
    in.scenery = &s;
    in.dark = dark;
    return in;
}

// A village by the road from x = `west` to 600 m further east: a place and a row of houses
// `south` metres south of the route.
scenery::SceneryData village(float west = 500, float south = 15) {
    scenery::SceneryData data;
    const float east = west + 600;
    data.places.push_back({"Možjanca", {{west, -100}, {east, -100}, {east, 100}, {west, 100}}, {west, -100, east, 100}});
    for (float x = west + 120; x <= west + 480; x += 20) {
        scenery::Building b;
        b.centre = {x, south};
        b.halfLength = b.halfWidth = 4;
        data.buildings.push_back(b);
    }
    return data;
}

// The furniture of a straight route 2 km east from the origin on flat ground, through `data`.
assembly::Furniture alongside(const scenery::SceneryData &data) {
    const scenery::Scenery s {data, 0, 0};
    const route::Route r = test_course::eastward(2000);
    grid::Grid g = test_course::flatGround(16, 0);
    g.roadLines = road_lines::RoadLines::build(r.points, r.distances, false, {});
    return assembly::furniture(r, g, sceneryInputs(s));
}

struct ArchCase {
    const char *name;
    bool loop;
    float length;
    double hostLength; // 0: host metres are route metres
    std::vector<float> tops;
    std::vector<assembly::CourseArch> expected;
};

TEST(CourseArches, TheFlammeRougeComesFirstAKilometreBeforeTheLastTop) {
    const std::vector<ArchCase> cases = {
        {"no climbs: no arch", false, 10000, 0, {}, {}},
        {"one climb", false, 10000, 0, {5000}, {{4000, true}, {5000, false}}},
        {"the last climb counts", false, 10000, 0, {3000, 8000}, {{7000, true}, {3000, false}, {8000, false}}},
        {"host metres twice as long", false, 10000, 20000, {5000}, {{4500, true}, {5000, false}}},
        {"a top 600 m from the start clamps", false, 10000, 0, {600}, {{0, true}, {600, false}}},
        {"on a loop it wraps", true, 10000, 0, {600}, {{9600, true}, {600, false}}},
        {"two climbs topping together", false, 10000, 0, {5000, 5000}, {{4000, true}, {5000, false}, {5000, false}}},
    };
    for (const ArchCase &c : cases) {
        SCOPED_TRACE(c.name);
        route::Route r = test_course::eastward(c.length);
        r.isLoop = c.loop;
        r.length = c.length;
        if (c.hostLength > 0) r.host = {0, c.length}, r.hostLength = c.hostLength;
        for (float t : c.tops) r.climbs.push_back({t - 500, t});
        const auto got = assembly::courseArches(r);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].distance, c.expected[i].distance, 1e-2f) << i;
            EXPECT_EQ(got[i].flammeRouge, c.expected[i].flammeRouge) << i;
        }
    }
}

TEST(Furniture, NothingWithoutScenery) {
    const route::Route r = test_course::eastward(3000, 0, {{1000, 2000}});
    const grid::Grid g = test_course::flatGround(16, 0);
    assembly::Inputs in;
    in.look = look::Look::builtIn(false);
    const assembly::Furniture f = assembly::furniture(r, g, in);
    EXPECT_TRUE(f.vertices.empty());
    EXPECT_TRUE(f.chunks.empty());
    EXPECT_TRUE(f.glows.empty());
    EXPECT_TRUE(f.keepOut.empty());
    EXPECT_TRUE(f.courseKeepOut.empty());
    EXPECT_EQ(f.roadsideEnd + f.archStart + f.archEnd, 0u);
}

TEST(Furniture, BarriersThenTheStartArchThenTheClimbArchesEachInTheirChunks) {
    const EmptyScenery s;
    const route::Route r = test_course::eastward(3000, 0, {{1000, 2000}});
    const grid::Grid g = test_course::flatGround(16, 0);
    const assembly::Furniture f = assembly::furniture(r, g, sceneryInputs(s.placed));
    EXPECT_GT(f.roadsideEnd, 0u) << "the roadside furniture comes first";
    EXPECT_LT(f.roadsideEnd, f.archStart);
    EXPECT_LT(f.archStart, f.archEnd);
    EXPECT_LT(f.archEnd, f.vertices.size());
    // Chunks ascend without gaps or overlaps; the last three are the start arch, the flamme
    // rouge at 1000 m and the arch at the top, 2000 m.
    uint32_t next = 0;
    for (const mesh::Chunk &c : f.chunks) {
        EXPECT_EQ(c.firstVertex, next);
        next += c.vertexCount;
    }
    EXPECT_EQ(next, f.vertices.size());
    ASSERT_GE(f.chunks.size(), 4u);
    const mesh::Chunk &start = f.chunks[f.chunks.size() - 3], &flag = f.chunks[f.chunks.size() - 2], &top = f.chunks.back();
    EXPECT_EQ(start.firstVertex, f.archStart);
    EXPECT_EQ(flag.firstVertex, f.archEnd);
    EXPECT_NEAR((start.min.x + start.max.x) / 2, 0, 1);
    EXPECT_NEAR((flag.min.x + flag.max.x) / 2, 1000, 1);
    EXPECT_NEAR((top.min.x + top.max.x) / 2, 2000, 1);
    // Barriers: the start's 105 m and 200 m below the top to 35 m past it, both sides.
    for (size_t i = f.roadsideEnd; i < f.archStart; ++i) {
        const float x = f.vertices[i].position.x;
        EXPECT_TRUE((x >= 0 && x <= 105.1f) || (x >= 1799.9f && x <= 2035.1f)) << x;
    }
    // The keep-out grids hold the barriers and the arches to their full height; the roadside
    // furniture is in the first alone, and only its lowest 2.5 m.
    for (const keepout::KeepOut *k : {&f.keepOut, &f.courseKeepOut}) {
        EXPECT_TRUE(k->hits(50, 3.5f, 0.1f, 0.5f, 0.6f));
        EXPECT_TRUE(k->hits(0, -4.65f, 0.1f, 5, 6));   // the start arch's leg, high up
        EXPECT_TRUE(k->hits(2000, 4.65f, 0.1f, 0, 1)); // the climb-top arch's leg
        EXPECT_FALSE(k->hits(50, 20, 1, -1e30f, 1e30f));
        EXPECT_FALSE(k->hits(510, 3.5f, 1, -1e30f, 1e30f));
    }
    EXPECT_TRUE(f.keepOut.hits(500, 4.9f, 0.1f, 0.5f, 0.6f)); // a delineator post
    EXPECT_FALSE(f.courseKeepOut.hits(500, 4.9f, 0.1f, 0.5f, 0.6f));
    EXPECT_FALSE(f.keepOut.hits(512, 5.4f, 0.1f, 5, 6)); // a lamp, high up
}

// A village by the road: its name signs close the roadside section, after the roadside
// furniture that keeps clear of them, in chunks of their own, and mark both keep-out grids to
// their full height.
TEST(Furniture, AVillagesNameSignsStandInTheRoadsideSection) {
    const assembly::Furniture f = alongside(village());
    ASSERT_GT(f.roadsideEnd, 0u);
    EXPECT_LT(f.roadsideEnd, f.archStart);
    size_t section = 0;
    while (section < f.chunks.size() && f.chunks[section].firstVertex < f.roadsideEnd) ++section;
    // Four posts (entering and leaving, each way), one chunk each, the last of the section.
    ASSERT_GE(section, 4u);
    uint32_t next = f.chunks[section - 4].firstVertex;
    for (size_t i = section - 4; i < section; ++i) {
        EXPECT_EQ(f.chunks[i].firstVertex, next);
        next += f.chunks[i].vertexCount;
        const float x = 0.5f * (f.chunks[i].min.x + f.chunks[i].max.x);
        EXPECT_TRUE(std::fabs(x - 586) < 25 || std::fabs(x - 1014) < 25) << x;
    }
    EXPECT_EQ(next, f.roadsideEnd);
    const mesh::Chunk &post = f.chunks[section - 4];
    for (const keepout::KeepOut *k : {&f.keepOut, &f.courseKeepOut})
        EXPECT_TRUE(k->hits(0.5f * (post.min.x + post.max.x), 0.5f * (post.min.z + post.max.z), 1, 2.0f, 2.2f));
}

// Every sign beside the road is in the furniture's list, one record per plate: the village's
// plates post by post, then the give-way sign of a street that comes onto the road at x = 300.
TEST(Furniture, ListsEverySignPlateWithTheGiveWaySignsLast) {
    scenery::SceneryData data = village();
    scenery::Street street;
    street.points = {{300, -60}, {300, -30}, {300, -1}};
    street.width = 5;
    data.streets.push_back(street);
    const assembly::Furniture f = alongside(data);

    using village_signs::SignKind;
    // Entering and leaving the village, on the right for the riders who come and on the left
    // for those who would ride back: four one-plate posts.
    ASSERT_EQ(f.roadsideSigns.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        const village_signs::Sign &v = f.roadsideSigns[i];
        EXPECT_EQ(v.text, "Možjanca") << i;
        EXPECT_NE(v.kind, SignKind::giveWay) << i;
        EXPECT_TRUE(std::fabs(v.position.x - 586) < 25 || std::fabs(v.position.x - 1014) < 25) << v.position.x;
        EXPECT_GT(v.along, 500) << i;
        EXPECT_EQ(std::fabs(v.side), 1.0f) << i;
        EXPECT_GE(v.halfWidth, 0.4f) << i;
    }
    // The give-way sign: 0.7 m east of the street's edge at its mouth, 6.8 m from the road
    // line, facing back up the street (north), with no text, along or side.
    const village_signs::Sign &giveWay = f.roadsideSigns.back();
    EXPECT_EQ(giveWay.kind, SignKind::giveWay);
    EXPECT_TRUE(giveWay.text.empty());
    EXPECT_NEAR(giveWay.position.x, 303.2f, 0.02f);
    EXPECT_NEAR(giveWay.position.z, -6.8f, 0.02f);
    EXPECT_NEAR(giveWay.facing.x, 0, 1e-5f);
    EXPECT_NEAR(giveWay.facing.z, -1, 1e-5f);
    EXPECT_EQ(giveWay.along, 0);
    EXPECT_EQ(giveWay.side, 0);
    EXPECT_FLOAT_EQ(giveWay.halfWidth, 0.45f);
}

TEST(Furniture, ACourseWithoutClimbsHasOnlyTheStart) {
    const EmptyScenery s;
    const route::Route r = test_course::eastward(3000);
    const assembly::Furniture f = assembly::furniture(r, test_course::flatGround(16, 0), sceneryInputs(s.placed));
    EXPECT_EQ(f.archEnd, f.vertices.size());
    EXPECT_GT(f.archEnd, f.archStart);
    for (size_t i = f.roadsideEnd; i < f.vertices.size(); ++i) EXPECT_LT(f.vertices[i].position.x, 110);
}

TEST(Furniture, MergesWithItsSectionsAsSourceKinds) {
    const EmptyScenery s;
    const route::Route r = test_course::eastward(3000, 0, {{1000, 2000}});
    assembly::Furniture f = assembly::furniture(r, test_course::flatGround(16, 0), sceneryInputs(s.placed));
    const assembly::Furniture copy = f;
    std::vector<mesh::Vertex> vertices(30);
    std::vector<mesh::Chunk> chunks(1);
    std::vector<mesh::Glow> glows;
    std::vector<clearance::Source> sources;
    assembly::mergeFurniture(std::move(f), vertices, chunks, glows, sources);
    ASSERT_EQ(sources.size(), 4u);
    const uint32_t want[4][2] = {{30, 9}, {uint32_t(30 + copy.roadsideEnd), 10}, {uint32_t(30 + copy.archStart), 11}, {uint32_t(30 + copy.archEnd), 12}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sources[i].firstVertex, want[i][0]);
        EXPECT_EQ(sources[i].kind, want[i][1]);
    }
    ASSERT_EQ(vertices.size(), 30 + copy.vertices.size());
    ASSERT_EQ(chunks.size(), 1 + copy.chunks.size());
    for (size_t i = 0; i < copy.chunks.size(); ++i) EXPECT_EQ(chunks[i + 1].firstVertex, copy.chunks[i].firstVertex + 30);
}

TEST(Furniture, TheSameCourseGivesTheSameBytesOnAnyNumberOfWorkers) {
    const EmptyScenery s;
    const route::Route r = test_course::eastward(3000, 5, {{1000, 2000}, {2100, 2600}});
    const grid::Grid g = test_course::flatGround(16, 5, 0.7f);
    const assembly::Furniture a = assembly::furniture(r, g, sceneryInputs(s.placed, true));
    for (unsigned workers : {1u, 8u}) {
        SCOPED_TRACE(workers);
        const assembly::Furniture b = assembly::furniture(r, g, sceneryInputs(s.placed, true), workers);
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        EXPECT_EQ(std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(mesh::Vertex)), 0);
        ASSERT_EQ(a.chunks.size(), b.chunks.size());
        EXPECT_EQ(std::memcmp(a.chunks.data(), b.chunks.data(), a.chunks.size() * sizeof(mesh::Chunk)), 0);
        ASSERT_EQ(a.glows.size(), b.glows.size());
        EXPECT_EQ(std::memcmp(a.glows.data(), b.glows.data(), a.glows.size() * sizeof(mesh::Glow)), 0);
        EXPECT_EQ(std::tie(a.roadsideEnd, a.archStart, a.archEnd), std::tie(b.roadsideEnd, b.archStart, b.archEnd));
        // The keep-out grids hold the same cells: probed every 0.5 m over the start and a climb top.
        size_t marked = 0;
        for (const float x0 : {-20.0f, 1985.0f})
            for (float x = x0; x < x0 + 30; x += 0.5f)
                for (float z = -12; z <= 12; z += 0.5f) {
                    ASSERT_EQ(a.keepOut.hits(x, z, 0, -100, 100), b.keepOut.hits(x, z, 0, -100, 100)) << x << " " << z;
                    ASSERT_EQ(a.keepOut.hits(x, z, 0, 8, 12), b.keepOut.hits(x, z, 0, 8, 12)) << x << " " << z;
                    ASSERT_EQ(a.courseKeepOut.hits(x, z, 0, -100, 100), b.courseKeepOut.hits(x, z, 0, -100, 100)) << x << " " << z;
                    marked += a.keepOut.hits(x, z, 0, -100, 100) ? 1 : 0;
                }
        EXPECT_GT(marked, 20u);
    }
    EXPECT_GT(a.archEnd, a.archStart);
    EXPECT_GT(a.vertices.size(), a.archEnd) << "the climb-top arches";
    // The baked shadow of the barriers is the ground's missing light.
    EXPECT_NEAR(a.vertices[a.roadsideEnd + 24 * 17].extra.y, 0.3f, 1e-6f);
}

} // namespace

namespace {

TEST(Furniture, TheTerrainBuildMergesItTheSameOnOneAndEightWorkers) {
    const EmptyScenery s;
    const route::Route r = test_course::eastward(1500, 0, {{600, 900}});
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s.placed;
    const Parts one = buildParts(r, params, nullptr, 1), eight = buildParts(r, params, nullptr, 8);
    ASSERT_EQ(one.vertices.size(), eight.vertices.size());
    EXPECT_EQ(std::memcmp(one.vertices.data(), eight.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
    // The furniture's sections follow the ground as kinds 9 to 12, one after another (the
    // scenery's streets and roundabouts may follow them).
    std::vector<uint8_t> kinds;
    for (const clearance::Source &src : one.sources) kinds.push_back(src.kind);
    const std::vector<uint8_t> sections {9, 10, 11, 12};
    const auto at = std::search(kinds.begin(), kinds.end(), sections.begin(), sections.end());
    ASSERT_NE(at, kinds.end());
    const size_t last = size_t(at - kinds.begin()) + 3;
    const uint32_t arches = one.sources[last].firstVertex;
    const size_t archesEnd = last + 1 < one.sources.size() ? one.sources[last + 1].firstVertex : one.vertices.size();
    ASSERT_LT(arches, archesEnd);
    // The climb-top arch stands at 900 m and the flamme rouge at 0 (1000 m back, clamped): the
    // arches' last chunk ends where their section does.
    const auto chunk = std::find_if(one.chunks.begin(), one.chunks.end(), [&](const mesh::Chunk &c) {
        return c.firstVertex + c.vertexCount == archesEnd && c.firstVertex >= arches;
    });
    ASSERT_NE(chunk, one.chunks.end());
    EXPECT_NEAR((chunk->min.x + chunk->max.x) / 2, 900, 1);
    // Without scenery the build has no furniture at all.
    params.scenery = nullptr;
    for (const clearance::Source &src : buildParts(r, params, nullptr, 1).sources) EXPECT_LT(src.kind, 9);
}

} // namespace

// On a CPU device (a coarse far level of the ground) the village signs, like the rest of the
// furniture, show wherever they stand a pixel tall: the plates whole, their letters a fine detail
// pair.
TEST(Furniture, OnACpuDeviceTheVillageSignsShowWhereverTheyStandAPixelTall) {
    const scenery::SceneryData data = village(300, 30);
    const scenery::Scenery s {data, 0, 0};
    const route::Route r = test_course::eastward(1200);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &s;
    params.farGroundStride = 3;
    const Parts parts = buildParts(r, params, nullptr, 2);
    const auto nine = std::find_if(parts.sources.begin(), parts.sources.end(), [](const clearance::Source &c) { return c.kind == 9; });
    ASSERT_NE(nine, parts.sources.end());
    ASSERT_NE(nine + 1, parts.sources.end());
    const uint32_t first = nine->firstVertex, end = (nine + 1)->firstVertex;
    ASSERT_LT(first, end) << "the village's signs stand";
    // The plates a pixel tall, their letters a fine detail pair, one of whose levels shows.
    size_t covered = 0, fine = 0, plain = 0;
    for (const mesh::Chunk &c : parts.chunks)
        if (c.firstVertex >= first && c.firstVertex < end) {
            EXPECT_TRUE(c.detail == mesh::kPixelTall || c.detail == mesh::kFineDetail || c.detail == mesh::kPlainDetail)
                << c.detail;
            // A span of the utility poles' wires is fine detail alone, with nothing beyond it.
            const bool wires = c.vertexCount > 0 && parts.vertices[c.firstVertex].color == srgbToLinear(0x26282a);
            fine += c.detail == mesh::kFineDetail && !wires;
            plain += c.detail == mesh::kPlainDetail;
            covered += c.vertexCount;
        }
    EXPECT_EQ(covered, end - first);
    EXPECT_GT(fine, 0u);
    EXPECT_EQ(plain, fine);
}
