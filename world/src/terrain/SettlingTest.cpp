#include "terrain/Settling.h"
#include "terrain/SurfaceGrid.h"
#include "terrain/base/TriangleAt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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

// A street piece along the given points, 1 m half wide, with a cross profile (left, centre,
// right) where `sides` holds one; every point with a profile lies near a junction.
roads::street_roads::Piece piece(std::vector<road_lines::Plan> points,
                                 std::vector<std::optional<std::array<float, 3>>> sides) {
    roads::street_roads::Piece p;
    p.points = std::move(points);
    p.halfWidths.assign(p.points.size(), 1);
    for (const auto &s : sides) p.profile.nearJunction.push_back(s.has_value());
    p.profile.sides = std::move(sides);
    return p;
}

struct Expected {
    float x, z, level;
};

void expectSamples(const std::vector<settle::Probe> &got, const std::vector<Expected> &want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
        EXPECT_FLOAT_EQ(got[i].z, want[i].z) << i;
        EXPECT_NEAR(got[i].level, want[i].level, 1e-6f) << i;
    }
}

TEST(StreetBed, SamplesRunEdgeMiddleEdgeThenTheHalfwayPoints) {
    // Heading +x, the left edge lies at +z. Point 1 has a profile after it, point 2 is the last.
    const auto plans = std::vector<std::vector<roads::street_roads::Piece>> {
        {piece({{10, 20}, {12, 20}, {14, 20}}, {std::nullopt, std::array<float, 3> {1, 2, 3}, std::array<float, 3> {3, 4, 5}})}};
    expectSamples(settle::streetSamples(plans), {
                                                    // Point 1, with the middle towards point 2 after each of its three across.
                                                    {12, 21, 0.89f},
                                                    {13, 21, 1.89f},
                                                    {12, 20, 1.89f},
                                                    {13, 20, 2.89f},
                                                    {12, 19, 2.89f},
                                                    {13, 19, 3.89f},
                                                    {12, 20.5f, 1.39f},
                                                    {12, 19.5f, 2.39f},
                                                    // The last point: the five at p only.
                                                    {14, 21, 2.89f},
                                                    {14, 20, 3.89f},
                                                    {14, 19, 4.89f},
                                                    {14, 20.5f, 3.39f},
                                                    {14, 19.5f, 4.39f},
                                                });
}

TEST(StreetBed, PointsWithoutAProfileAddNothingAndNorDoTheirMiddles) {
    const std::array<float, 3> flat {0, 0, 0};
    // The first point's next has no profile: no middle; the second adds nothing.
    const auto plans = std::vector<std::vector<roads::street_roads::Piece>> {
        {piece({{0, 0}, {0, 2}, {0, 4}}, {flat, std::nullopt, flat})}, {}, {piece({{5, 5}, {5, 5}}, {std::nullopt, std::nullopt})}};
    const auto got = settle::streetSamples(plans);
    ASSERT_EQ(got.size(), 10u);
    // Heading +z, the left edge lies at −x.
    EXPECT_FLOAT_EQ(got[0].x, -1);
    EXPECT_FLOAT_EQ(got[5].x, -1);
    EXPECT_FLOAT_EQ(got[5].z, 4);
    // A piece with no length turns across to +z.
    const auto still = settle::streetSamples({{piece({{5, 5}, {5, 5}}, {flat, std::nullopt})}});
    ASSERT_EQ(still.size(), 5u);
    EXPECT_FLOAT_EQ(still[0].x, 5);
    EXPECT_FLOAT_EQ(still[0].z, 6);
}

TEST(StreetBed, OnlyPointsNearAJunctionPressTheBedThoughTheirMiddlesReachTheNext) {
    const std::array<float, 3> a {1, 2, 3}, b {3, 4, 5};
    auto plan = piece({{10, 20}, {12, 20}, {14, 20}}, {a, a, b});
    // The middle point lies where the street has its ground's own heights again.
    plan.profile.nearJunction = {true, false, true};
    const auto got = settle::streetSamples({{plan}});
    ASSERT_EQ(got.size(), 13u);
    // Point 0 still takes the middle towards point 1, whose profile is there.
    EXPECT_FLOAT_EQ(got[1].x, 11);
    EXPECT_NEAR(got[1].level, 0.89f, 1e-6f);
    // Then the last point, at 14 m.
    for (size_t i = 8; i < 13; ++i) EXPECT_FLOAT_EQ(got[i].x, 14) << i;
    // A street far from every junction leaves the ground as it is.
    grid::Grid g = leftTileAt(2);
    const auto before = g.vertices;
    auto away = piece({{40, 30}, {60, 40}, {80, 60}}, {a, a, a});
    away.profile.nearJunction.assign(3, false);
    EXPECT_EQ(settle::streetBeds(g, {{away}}), 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(g.vertices[i].y, before[i].y);
}

TEST(StreetBed, TheGroundEndsJustUnderTheStreetAndOnlyGoesDown) {
    grid::Grid g = leftTileAt(2);
    const std::array<float, 3> bed {0.6f, 0.5f, 0.4f};
    const auto plans = std::vector<std::vector<roads::street_roads::Piece>> {
        {piece({{40, 30}, {60, 40}, {80, 60}, {100, 70}}, {bed, bed, bed, bed})}};
    const int sweeps = settle::streetBeds(g, plans);
    EXPECT_GE(sweeps, 2);
    EXPECT_LT(sweeps, settle::kMaxSweeps);
    for (const settle::Probe &p : settle::streetSamples(plans)) EXPECT_LE(groundUnder(g, p.x, p.z), p.level + 1e-4f);
    for (const auto &v : g.vertices) EXPECT_LE(v.y, 2);
    // Already below: one sweep, nothing moves.
    grid::Grid low = leftTileAt(-0.3f);
    const auto before = low.vertices;
    EXPECT_EQ(settle::streetBeds(low, plans), 1);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(low.vertices[i].y, before[i].y);
}

TEST(StreetBed, TheLargerShareOfTwoRequestsWinsAndTwelveSweepsEndIt) {
    grid::Grid g = leftTileAt(1);
    const settle::Triangle a = *settle::triangleAt(g, 50, 50), b = *settle::triangleAt(g, 50.4f, 50.3f);
    settle::sweepDown(g, {{50, 50, 0}, {50.4f, 50.3f, -0.4f}}, true);
    auto share = [](const settle::Triangle &t, const settle::Corner &c, float depth) {
        float s = 0;
        for (const auto &k : t) s += k.weight * k.weight;
        for (const auto &k : t)
            if (k.column == c.column && k.row == c.row) return depth * k.weight / std::max(s, 0.0001f);
        return 0.0f;
    };
    for (const auto &c : a) {
        const float want = std::max(share(a, c, 1.01f), share(b, c, 1.41f));
        EXPECT_NEAR(g.at(c.column, c.row).y, 1 - want, 1e-5f);
    }
    // A street beside a corner that is not stored never gets its ground low enough.
    grid::Grid edge = leftTileAt(2);
    const grid::GridVertex open = edge.at(24, 5);
    const std::array<float, 3> deep {-1000, -1000, -1000};
    const auto plans = std::vector<std::vector<roads::street_roads::Piece>> {
        {piece({{open.x - 0.4f, open.z}, {open.x - 0.4f, open.z + 0.2f}}, {deep, deep})}};
    EXPECT_EQ(settle::streetBeds(edge, plans), settle::kMaxSweeps);
}

} // namespace
