/*
 * Checks the nearest-road query on its own, then whole terrain builds whose houses have to keep
 * clear of the road. The build test reads the result back through the source list, where an entry
 * gives the first vertex of one object and the next entry marks its end. One build is repeated on
 * eight workers and compared byte for byte.
 */
#include "terrain/BuildParts.h"
#include "terrain/RouteRoadLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;

namespace {

// A house of 12 by 9 m with its long side along x. The footprint has to agree with the centre and
// half sizes: centre (100, 25) gives corners at x 94 and 106, z 20.5 and 29.5.
scenery::Building house(float x, float z, uint8_t style) {
    scenery::Building b;
    b.style = style;
    b.kind = 1;
    b.flag = true;
    b.colour = {140, 70, 60};
    b.centre = {x, z};
    b.halfLength = 6;
    b.halfWidth = 4.5f;
    b.shape = {6, 10, 0};
    b.footprint = {{x + 6, z + 4.5f}, {x - 6, z + 4.5f}, {x - 6, z - 4.5f}, {x + 6, z - 4.5f}};
    return b;
}

// The houses built: a house's source entry stands even for one that is not, with no vertices.
size_t housesIn(const Parts &p) {
    size_t n = 0;
    for (size_t i = 0; i < p.sources.size(); ++i) {
        if (p.sources[i].kind != 1) continue;
        // The last entry has no successor, so its vertices run to the end of the list.
        const size_t end = i + 1 < p.sources.size() ? p.sources[i + 1].firstVertex : p.vertices.size();
        n += end > p.sources[i].firstVertex;
    }
    return n;
}

// The sizes are compared first so that memcmp stays inside both lists, and empty lists skip it
// since their data pointer may be null.
template <class T> bool sameBytes(const std::vector<T> &a, const std::vector<T> &b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

} // namespace

TEST(RouteRoadLines, NearestPointOnTheRouteWithin24Metres) {
    const route::Route r = test_course::eastward(100);
    const road_lines::RoadLines index = road_lines::RoadLines::build(r.points, r.distances, false, {});
    const RouteRoadLines lines(index);
    // The road runs east from x 0 along z = 0. (50, 24.5) is just past the 24 m limit, and (-10,
    // 0) measures 10 m to the road's end, not to its prolonged line.
    const struct {
        float x, z;
        std::optional<float> distance;
    } cases[] = {{50, 10, 10.0f}, {50, -23.9f, 23.9f}, {50, 24.5f, std::nullopt}, {-10, 0, 10.0f}, {500, 0, std::nullopt}};
    for (const auto &c : cases) {
        const auto hit = lines.nearest(c.x, c.z);
        ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.x << " " << c.z;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
        EXPECT_NEAR(hit->z, 0, 1e-6f);
    }
}

TEST(TerrainBuild, SceneryHousesStandInTheirTilesClearOfTheRoad) {
    scenery::SceneryData d;
    d.anchor[0] = 46, d.anchor[1] = 14;
    // Two houses beside the road, a barn further out, one on the road and one off the ground.
    d.buildings = {house(100, 25, 0), house(200, -30, 5), house(300, 60, 1), house(400, 2, 0), house(250, 5000, 0)};
    const scenery::Scenery s(d, 46, 14);
    Params params;
    params.look = look::Look::builtIn(true);
    params.dark = 1;
    params.scenery = &s;
    const route::Route r = test_course::eastward(600);
    const Parts one = buildParts(r, params, nullptr, 1), eight = buildParts(r, params, nullptr, 8);
    EXPECT_EQ(housesIn(one), 3u);
    EXPECT_TRUE(sameBytes(one.vertices, eight.vertices));
    EXPECT_TRUE(sameBytes(one.glows, eight.glows));
    EXPECT_EQ(one.sources.size(), eight.sources.size());
    // Near the road the facades light their windows at dusk.
    EXPECT_FALSE(one.glows.empty());
    EXPECT_GT(std::count_if(one.vertices.begin(), one.vertices.end(), [](const mesh::Vertex &v) { return v.extra.x == 5; }),
              0);
    // With a coarse far level (a CPU device) the houses are drawn near only, switching with the
    // full ground of their tile.
    params.farGroundStride = 3;
    const Parts coarse = buildParts(r, params, nullptr, 2);
    ASSERT_EQ(housesIn(coarse), 3u);
    for (size_t i = 0; i < coarse.sources.size(); ++i) {
        const clearance::Source &s = coarse.sources[i];
        const size_t end = i + 1 < coarse.sources.size() ? coarse.sources[i + 1].firstVertex : coarse.vertices.size();
        if (s.kind != 1 || end <= s.firstVertex) continue;
        // A chunk covers a half-open vertex range, so a house that starts at one chunk's end
        // belongs to the next.
        const auto chunk = std::find_if(coarse.chunks.begin(), coarse.chunks.end(), [&](const mesh::Chunk &c) {
            return c.firstVertex <= s.firstVertex && s.firstVertex < c.firstVertex + c.vertexCount;
        });
        // find_if gives the end iterator on a miss, which must not be dereferenced below.
        ASSERT_NE(chunk, coarse.chunks.end());
        EXPECT_EQ(chunk->detail, mesh::kNearDetail);
    }
    params.farGroundStride = 0;
    // Without scenery no house stands.
    params.scenery = nullptr;
    EXPECT_EQ(housesIn(buildParts(r, params, nullptr, 2)), 0u);
}
