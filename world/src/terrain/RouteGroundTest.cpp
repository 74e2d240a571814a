#include "terrain/RouteGround.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace vw::terrain {
namespace {

// A route that climbs and turns, so that the ground is neither flat nor square to the grid.
route::Route hilly() {
    route::RouteInput in;
    for (int i = 0; i <= 120; ++i) {
        const double t = i / 120.0;
        in.points.push_back({46 + t * 3000 / 111194.9266, 14 + std::sin(3 * t) * 900 / 77000.0, 300 + 80 * std::sin(5 * t)});
    }
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

using Point = std::tuple<float, float, float>;
using Edge = std::pair<Point, Point>;

Point pointOf(const Vec3 &p) { return {p.x, p.y, p.z}; }

// The edges that only one triangle of a chunk uses: its rim, where a neighbour chunk must meet it.
std::map<Edge, int> rimOf(const PageVector<mesh::Vertex> &v, const mesh::Chunk &c) {
    std::map<Edge, int> uses;
    for (uint32_t t = c.firstVertex; t + 2 < c.firstVertex + c.vertexCount; t += 3)
        for (int k = 0; k < 3; ++k) {
            Point a = pointOf(v[t + k].position), b = pointOf(v[t + (k + 1) % 3].position);
            if (b < a) std::swap(a, b);
            ++uses[{a, b}];
        }
    std::map<Edge, int> rim;
    for (const auto &[e, n] : uses)
        if (n == 1) rim.emplace(e, n);
    return rim;
}

struct Built {
    route::Route route;
    Heightfield field;
    RouteGround ground;
    Built() : route(hilly()), field(route, 2), ground(RouteGround::build(route, field, look::Look::builtIn(false), false, 7, 2)) {}
};

TEST(RouteGround, TheFarLevelPairsWithTheFullMeshAndDrawsFewerTriangles) {
    Built b;
    const RouteGround &g = b.ground;
    ASSERT_FALSE(g.farChunks.empty());
    size_t nearTriangles = 0, farTriangles = 0, paired = 0;
    auto far = g.farChunks.begin();
    for (const auto &near : g.chunks) {
        if (near.detail == mesh::kAnyDistance) continue;
        ASSERT_EQ(near.detail, uint32_t(mesh::kNearDetail));
        ASSERT_NE(far, g.farChunks.end());
        EXPECT_EQ(far->detail, uint32_t(mesh::kFarDetail));
        // One box for the pair, so one distance test picks one of them.
        EXPECT_EQ(pointOf(far->min), pointOf(near.min));
        EXPECT_EQ(pointOf(far->max), pointOf(near.max));
        EXPECT_EQ(far->vertexCount % 3, 0u);
        ASSERT_LE(size_t(far->firstVertex) + far->vertexCount, g.farVertices.size());
        nearTriangles += near.vertexCount / 3;
        farTriangles += far->vertexCount / 3;
        ++paired;
        ++far;
    }
    EXPECT_EQ(far, g.farChunks.end());
    EXPECT_EQ(paired, g.farChunks.size());
    EXPECT_LT(farTriangles * 2, nearTriangles) << farTriangles << " of " << nearTriangles;
}

TEST(RouteGround, WithoutTheFarLevelTheFullMeshStandsAlone) {
    Built b;
    const RouteGround none = RouteGround::build(b.route, b.field, look::Look::builtIn(false), false, 7, 2, false);
    EXPECT_TRUE(none.farChunks.empty());
    EXPECT_TRUE(none.farVertices.empty());
    ASSERT_EQ(none.chunks.size(), b.ground.chunks.size());
    EXPECT_EQ(none.vertices.size(), b.ground.vertices.size());
    for (const auto &c : none.chunks) EXPECT_EQ(c.detail, uint32_t(mesh::kAnyDistance));
}

TEST(RouteGround, BothLevelsMeetAnyNeighbourWithoutCracks) {
    // A far chunk's rim is its near partner's rim, edge for edge: whichever level a neighbour
    // draws, their shared sides have the same corners.
    Built b;
    const RouteGround &g = b.ground;
    auto far = g.farChunks.begin();
    for (const auto &near : g.chunks) {
        if (near.detail != mesh::kNearDetail) continue;
        const auto nearRim = rimOf(g.vertices, near), farRim = rimOf(g.farVertices, *far);
        EXPECT_EQ(nearRim.size(), farRim.size());
        for (const auto &[edge, n] : nearRim) EXPECT_TRUE(farRim.count(edge)) << "a near rim edge the far level lacks";
        ++far;
    }
}

TEST(RouteGround, TheFarLevelKeepsTheFullCellsBesideTheRoad) {
    // Where the ground dips under the road a coarse cell would cover it: every coarse triangle
    // stands well away from the route.
    Built b;
    const RouteGround &g = b.ground;
    // A coarse fan's triangles are larger than any of a full cell's.
    for (size_t t = 0; t + 2 < g.farVertices.size(); t += 3) {
        Vec3 centre = (g.farVertices[t].position + g.farVertices[t + 1].position + g.farVertices[t + 2].position) * (1.0f / 3);
        const Vec3 u = g.farVertices[t + 1].position - g.farVertices[t].position,
                   w = g.farVertices[t + 2].position - g.farVertices[t].position;
        const float area = std::fabs(u.x * w.z - u.z * w.x) / 2; // seen from above
        if (area < 12 * 12 * 0.75f) continue; // a full cell's half is 72 m²
        float nearest = 3.4e38f;
        for (const auto &p : b.route.points) nearest = std::min(nearest, std::hypot(p.x - centre.x, p.z - centre.z));
        EXPECT_GT(nearest, 48.0f) << "a coarse triangle " << nearest << " m from the route";
    }
}

} // namespace
} // namespace vw::terrain
