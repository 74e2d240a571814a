#include "terrain/Settling.h"
#include "terrain/SurfaceGrid.h"
#include "terrain/base/TriangleAt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

// A grid of two tiles across, one down (48 × 24 vertices), the right tile not stored, every
// stored vertex at its jittered place at height `y`.
grid::Grid leftTileAt(float y) {
    grid::Grid g;
    g.tiles = heightfield::Tiles::numbered({1, 0}, 48, 24);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        g.vertices[e].x = 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        g.vertices[e].z = 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        g.vertices[e].y = y;
    });
    return g;
}

float groundUnder(const grid::Grid &g, float x, float z) {
    const auto t = settle::triangleAt(g, x, z);
    EXPECT_TRUE(t);
    float h = 0;
    for (const auto &c : *t) h += c.weight * g.at(c.column, c.row).y;
    return h;
}

TEST(Settling, GroundAlreadyBelowTheSurfaceStaysPut) {
    grid::Grid g = leftTileAt(-0.3f);
    const auto before = g.vertices;
    EXPECT_EQ(settle::sweepDown(g, {{50, 50, 0}, {100, 80, 0}}, false), 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(g.vertices[i].y, before[i].y);
}

TEST(Settling, TheRoadBedLowersAllThreeCornersByTheFullDepth) {
    grid::Grid g = leftTileAt(1);
    const auto tri = *settle::triangleAt(g, 50, 50);
    EXPECT_EQ(settle::sweepDown(g, {{50, 50, 0}}, false), 2);
    size_t moved = 0;
    for (const auto &v : g.vertices) moved += v.y != 1;
    EXPECT_EQ(moved, 3u);
    for (const auto &c : tri) EXPECT_FLOAT_EQ(g.at(c.column, c.row).y, 1 - 1.01f);
}

TEST(Settling, AVertexAskedTwiceInASweepTakesTheDeeperRequest) {
    grid::Grid g = leftTileAt(1);
    // Two points 1 m apart share at least one corner; the second wants 0.5 m more.
    const auto a = *settle::triangleAt(g, 50, 50), b = *settle::triangleAt(g, 50.5f, 50.5f);
    settle::sweepDown(g, {{50, 50, 0}, {50.5f, 50.5f, -0.5f}}, false);
    for (const auto &c : b) EXPECT_FLOAT_EQ(g.at(c.column, c.row).y, 1 - 1.51f);
    for (const auto &c : a) {
        bool alsoB = false;
        for (const auto &k : b) alsoB = alsoB || (k.column == c.column && k.row == c.row);
        EXPECT_FLOAT_EQ(g.at(c.column, c.row).y, alsoB ? 1 - 1.51f : 1 - 1.01f);
    }
}

TEST(Settling, StreetsShareTheDepthByWeightAndTwelveSweepsEndIt) {
    grid::Grid g = leftTileAt(2);
    // Shared by weight, one sweep brings the triangle down to just under the point.
    EXPECT_EQ(settle::sweepDown(g, {{60, 40, 0.5f}}, true), 2);
    EXPECT_NEAR(groundUnder(g, 60, 40), 0.49f, 1e-4f);
    // Beside a corner made up from noise, which cannot move, the ground never gets low enough.
    grid::Grid edge = leftTileAt(2);
    const grid::GridVertex open = edge.at(24, 5);
    EXPECT_EQ(settle::sweepDown(edge, {{open.x - 0.2f, open.z + 0.1f, -1000}}, false), settle::kMaxSweeps);
}

TEST(Settling, TheRoadBedEndsBelowTheRoadAcrossItsWidth) {
    route::Route r;
    for (int i = 0; i <= 100; ++i) r.points.push_back({2.0f * float(i), 0.02f * float(i), 3 * std::sin(0.05f * float(i))});
    r.distances.assign(r.points.size(), 0);
    for (size_t i = 1; i < r.points.size(); ++i)
        r.distances[i] = r.distances[i - 1] + std::hypot(r.points[i].x - r.points[i - 1].x, r.points[i].z - r.points[i - 1].z);
    r.length = r.distances.back();
    r.grades.assign(r.points.size(), 0);
    grid::Grid g = surface_grid::layout({r.points, false}, 7, 1);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t row, uint64_t e) {
        g.vertices[e].x = g.origin[0] + 9.0f * float(c) + grid::jitterX(g.seed, c, row);
        g.vertices[e].z = g.origin[1] + 9.0f * float(row) + grid::jitterZ(g.seed, c, row);
        g.vertices[e].y = 3; // the ground stands over the whole road
    });
    const int sweeps = settle::roadBed(g, r);
    EXPECT_GE(sweeps, 2);
    EXPECT_LT(sweeps, settle::kMaxSweeps);
    for (size_t i = 0; i < r.points.size(); ++i) {
        const route::Sample dir = r.sample(r.distances[i]);
        for (float o : {-1.0f, 0.0f, 1.0f}) {
            const float x = r.points[i].x - o * 3.8f * dir.dz, z = r.points[i].z + o * 3.8f * dir.dx;
            EXPECT_LE(groundUnder(g, x, z), r.points[i].y + 0.22f + 1e-4f) << i << " " << o;
        }
    }
    for (const auto &v : g.vertices) EXPECT_LE(v.y, 3);
}

} // namespace
