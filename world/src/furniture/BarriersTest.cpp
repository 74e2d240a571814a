#include "furniture/Barriers.h"
#include "furniture/TestCourse.h"
#include "terrain/base/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vw;
using namespace vw::terrain;

namespace {

constexpr size_t kTubeVertices = 24;
constexpr size_t kFrameVertices = 17 * kTubeVertices;

// Vertices of the front banners (extra.z 0.05, not the back's colour), one run of six a unit.
std::vector<const mesh::Vertex *> fronts(const std::vector<mesh::Vertex> &v) {
    const Vec3 back = srgbToLinear(0xd8d6d0);
    std::vector<const mesh::Vertex *> out;
    for (size_t i = 0; i < v.size(); i += 6)
        if (v[i].extra.z == 0.05f && !(v[i].color == back)) out.push_back(&v[i]);
    return out;
}

struct StretchCase {
    const char *name;
    float length;
    bool loop;
    std::vector<float> tops;
    std::vector<barriers::Stretch> expected;
};

TEST(CourseBarriers, StretchesCoverTheStartAndTheLastTwoHundredMetresOfEveryClimb) {
    const std::vector<StretchCase> cases = {
        {"open route shorter than the start stretch", 80, false, {}, {{0, 80}}},
        {"open route", 2000, false, {}, {{0, 105}}},
        {"loop: 70 m before the line to 35 after", 2000, true, {}, {{-70, 105}}},
        {"climb topping 100 m after the line merges with the start", 2000, true, {100}, {{-100, 235}}},
        {"climb topping 100 m before the line merges through the lap", 2000, true, {1900}, {{-300, 335}}},
        {"climb topping 105 m before the line still touches it", 2000, true, {1895}, {{-305, 340}}},
        {"a climb of its own", 2000, true, {1000}, {{-70, 105}, {800, 235}}},
        {"overlapping windows share a stretch", 3000, false, {1000, 1100}, {{0, 105}, {800, 335}}},
        {"a top near the end of an open route is clamped", 3000, false, {2990}, {{0, 105}, {2790, 210}}},
        {"a top near the start of an open route is clamped", 150, false, {100}, {{0, 135}}},
    };
    for (const StretchCase &c : cases) {
        SCOPED_TRACE(c.name);
        route::Route r = test_course::eastward(c.length);
        r.isLoop = c.loop;
        r.length = c.length;
        for (float t : c.tops) r.climbs.push_back({t - 300, t});
        const auto got = barriers::stretches(r);
        ASSERT_EQ(got.size(), c.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].start, c.expected[i].start);
            EXPECT_FLOAT_EQ(got[i].length, c.expected[i].length);
        }
    }
}

TEST(CourseBarriers, UnitsOfTwoAndAHalfMetresAlternateAlongEachSide) {
    // The start stretch of an open route: samples 0 to 210, units from sample 1 to 6, 6 to 11, …
    const route::Route r = test_course::eastward(400);
    const grid::Grid g = test_course::flatGround(3, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, {}, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    const auto banners = fronts(v);
    ASSERT_EQ(banners.size(), 2u * 41);
    const Vec3 light = srgbToLinear(0xf4f2ea), purple = srgbToLinear(0x6a3fc0);
    EXPECT_NEAR(light.x, 0.9046614f, 1e-6f);
    EXPECT_NEAR(light.y, 0.8879232f, 1e-6f);
    EXPECT_NEAR(light.z, 0.8227859f, 1e-6f);
    for (size_t i = 0; i < banners.size(); ++i) {
        const size_t k = i % 41; // the second side starts over with a light banner
        EXPECT_EQ(banners[i]->color, k % 2 == 0 ? light : purple) << i;
        // Left side first (north of an eastward road), its banner facing the road.
        const float side = i < 41 ? -1.0f : 1.0f;
        EXPECT_NEAR(banners[i]->normal.z, -side, 1e-6f);
    }
    // Forty units a chunk: 40 and 1 on each side, covering every vertex once, in order.
    ASSERT_EQ(chunks.size(), 4u);
    uint32_t next = 0;
    for (const mesh::Chunk &c : chunks) {
        EXPECT_EQ(c.firstVertex, next);
        next += c.vertexCount;
    }
    EXPECT_EQ(next, v.size());
    EXPECT_LT(chunks[1].vertexCount, chunks[0].vertexCount / 30);
    EXPECT_EQ(chunks[2].vertexCount, chunks[0].vertexCount);

    // The first unit spans samples 1 to 6 (0.5 m to 3 m), its posts 0.06 m inside; its bars at
    // twelfths between the posts, 0.012 m outward.
    auto base = [&](size_t tube) { // the mean of the tube's four corners at its start
        Vec3 s;
        for (size_t f = 0; f < 4; ++f) s += v[tube * kTubeVertices + 6 * f + 1].position;
        return s * 0.25f;
    };
    EXPECT_NEAR(base(0).x, 0.56f, 1e-4f);
    EXPECT_NEAR(base(0).z, -3.5f, 1e-4f);
    EXPECT_NEAR(base(0).y, 0.25f, 1e-4f);
    EXPECT_NEAR(base(1).x, 2.94f, 1e-4f);
    for (int j = 1; j <= 11; ++j) {
        const Vec3 b = base(size_t(5 + j));
        EXPECT_NEAR(b.x, 0.56f + 2.38f * float(j) / 12, 1e-4f) << j;
        EXPECT_NEAR(b.z, -3.5f - 0.012f, 1e-4f) << j;
        EXPECT_NEAR(b.y, 0.35f, 1e-4f) << j;
    }
    // The second unit starts where the first ended.
    const size_t even = kFrameVertices + 12 + 3 * 91 * 3;
    Vec3 s;
    for (size_t f = 0; f < 4; ++f) s += v[even + 6 * f + 1].position;
    EXPECT_NEAR(s.x / 4, 3.06f, 1e-4f);
}

TEST(CourseBarriers, TwentyThreeUnitsMakeOneChunkASide) {
    const route::Route r = test_course::eastward(59); // one stretch of 59 m: samples 0 to 118
    const grid::Grid g = test_course::flatGround(2, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, {}, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    ASSERT_EQ(fronts(v).size(), 2u * 23);
    ASSERT_EQ(chunks.size(), 2u);
    const auto units = [&](const mesh::Chunk &c) {
        size_t n = 0;
        for (const mesh::Vertex *f : fronts(v))
            if (f >= &v[c.firstVertex] && f < &v[0] + c.firstVertex + c.vertexCount) ++n;
        return n;
    };
    for (size_t side = 0; side < 2; ++side) EXPECT_EQ(units(chunks[side]), 23u);
    // Bounds hold their vertices.
    for (const mesh::Chunk &c : chunks)
        for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; ++i) {
            EXPECT_GE(v[i].position.x, c.min.x);
            EXPECT_LE(v[i].position.y, c.max.y);
        }
}

TEST(CourseBarriers, RoundaboutsBreakTheRunWithoutSkippingABanner) {
    const route::Route r = test_course::eastward(400);
    const grid::Grid g = test_course::flatGround(3, 0);
    const std::vector<scenery::Ring> rings = {{{50, 0}, 12}};
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, rings, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    const auto banners = fronts(v);
    ASSERT_LT(banners.size(), 2u * 41);
    ASSERT_GT(banners.size(), 2u * 30);
    // Nothing stands within the ring's radius + 0.5 m.
    for (const mesh::Vertex &p : v) EXPECT_GE(std::hypot(p.position.x - 50, p.position.z), 12.5f - 0.4f);
    // The banners still alternate on each side: the count goes on across the gap.
    const Vec3 light = srgbToLinear(0xf4f2ea);
    size_t k = 0;
    for (size_t i = 0; i < banners.size(); ++i) {
        if (i > 0 && (banners[i]->normal.z > 0) != (banners[i - 1]->normal.z > 0)) k = 0;
        EXPECT_EQ(banners[i]->color == light, k % 2 == 0) << i;
        ++k;
    }
}

TEST(CourseBarriers, NoUnitSpansTheInsideOfAHairpin) {
    // East 60 m, round a 3 m half circle to the left, back west: inside the bend the left
    // barrier line runs backwards.
    std::vector<Vec3> pts;
    for (float x = 0; x <= 60; x += 1) pts.push_back({x, 0, 0});
    for (int i = 1; i < 12; ++i) {
        const float t = 3.14159265f * float(i) / 12;
        pts.push_back({60 + 3 * std::sin(t), 0, -3 + 3 * std::cos(t)});
    }
    for (float x = 60; x >= 0; x -= 1) pts.push_back({x, 0, -6});
    const route::Route r = test_course::routeThrough(pts, false, {{0, 62}});
    const grid::Grid g = test_course::flatGround(2, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, {}, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    size_t units = 0;
    for (size_t at = 0; at < v.size(); ++units) {
        Vec3 a, b;
        for (size_t f = 0; f < 4; ++f) a += v[at + 6 * f + 1].position, b += v[at + kTubeVertices + 6 * f + 1].position;
        a = a * 0.25f, b = b * 0.25f;
        // Along the straight legs every unit runs along the road; one reaching across the bend
        // from one leg's barrier to the other's would run across it.
        if (a.x <= 60 && b.x <= 60) {
            EXPECT_GT(std::fabs(b.x - a.x) / std::hypot(b.x - a.x, b.z - a.z), 0.99f) << a.x << " " << a.z;
        }
        const mesh::Vertex &front = v[at + kFrameVertices];
        at += kFrameVertices + 12 + (front.color == srgbToLinear(0x6a3fc0) ? 560 : 273) * 3;
    }
    EXPECT_GT(units, 50u);
}

TEST(CourseBarriers, PrintsReadFromTheRoadOnBothSides) {
    const route::Route r = test_course::eastward(400);
    const grid::Grid g = test_course::flatGround(3, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, {}, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    size_t prints = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (v[i].extra.x != 0 || v[i].extra.z != 0) continue; // tubes and banners
        ++prints;
        // The artwork's own x and y axes turn towards the road: it reads left to right there.
        const Vec3 n = mesh::faceNormal(v[i].position, v[i + 1].position, v[i + 2].position);
        const float towardRoad = v[i].position.z > 0 ? -1.0f : 1.0f;
        ASSERT_GT(n.z * towardRoad, 0.99f) << i;
        EXPECT_NEAR(v[i].normal.z, towardRoad, 1e-6f);
        EXPECT_NEAR(std::fabs(v[i].position.z), 3.5f - 0.03f - 0.006f, 1e-4f);
    }
    EXPECT_EQ(prints, 2u * (21 * 3 * 91 + 20 * 560));
}

TEST(CourseBarriers, EveryChunkFacesOneWayWithItsPanelsAndPrintsWoundTowardsTheirSide) {
    // The ground's pipelines leave out backs, and a run that faces one way is laid out once as
    // built: a panel or a print wound away from its side would vanish from it.
    const route::Route r = test_course::eastward(400);
    const grid::Grid g = test_course::flatGround(3, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(r, {}, {0.5f, 0.5f, 0.5f}, g, v, chunks);
    ASSERT_FALSE(chunks.empty());
    for (const mesh::Chunk &c : chunks) EXPECT_EQ(c.oneWay, 1u);
    size_t panels = 0, prints = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        if (v[i].extra.x != 0) continue; // the tubes are steel, laid out as they are
        (v[i].extra.z == 0.05f ? panels : prints) += 1;
        const Vec3 n = mesh::faceNormal(v[i].position, v[i + 1].position, v[i + 2].position);
        ASSERT_GT(dot(n, v[i].normal), 0.99f) << i;
    }
    EXPECT_EQ(panels, 2u * 41 * 4); // front and back of each banner, both sides of the road
    EXPECT_GT(prints, 0u);
}

TEST(CourseBarriers, TubesAreSquareAroundTheirAxisAndTheMetalFollowsTheKerb) {
    std::vector<mesh::Vertex> v;
    barriers::tube(v, {1, 2, 3}, {4, 2, 3}, 0.5f, {1, 1, 1}, {3, 0.45f, 0, 0});
    ASSERT_EQ(v.size(), 24u);
    for (const mesh::Vertex &p : v) {
        EXPECT_NEAR(std::hypot(p.position.y - 2, p.position.z - 3), 0.5f, 1e-6f);
        EXPECT_NEAR(p.normal.x, 0, 1e-6f);
        EXPECT_NEAR(length(p.normal), 1, 1e-6f);
        EXPECT_EQ(p.extra.x, 3);
        EXPECT_FLOAT_EQ(p.extra.y, 0.45f);
    }
    v.clear();
    barriers::tube(v, {0, 0, 0}, {0, 1.1f, 0}, 0.022f, {1, 1, 1}, {}); // upright: built from the x axis
    for (const mesh::Vertex &p : v) EXPECT_NEAR(std::hypot(p.position.x, p.position.z), 0.022f, 1e-6f);
    const Vec3 m = barriers::metalOf({0.1f, 0.2f, 0.3f});
    EXPECT_FLOAT_EQ(m.x, 0.464f);
    EXPECT_FLOAT_EQ(m.y, 0.508f);
    EXPECT_FLOAT_EQ(m.z, 0.552f);
}

TEST(CourseBarriers, ShortStretchesAndShortRoutesDrawNothing) {
    const grid::Grid g = test_course::flatGround(1, 0);
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
    barriers::barrier(test_course::eastward(0.4f), {}, {}, g, v, chunks); // one point: no unit
    barriers::barrier(test_course::eastward(2.5f), {}, {}, g, v, chunks); // runs from sample 1: 2 m only
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(chunks.empty());
    // Climbs that end nowhere give no stretch to walk, and no endless one.
    route::Route broken = test_course::eastward(400, 0, {{0, INFINITY}, {0, NAN}, {-INFINITY, 1e30f}});
    barriers::barrier(broken, {}, {}, g, v, chunks);
    EXPECT_LT(v.size(), 200000u);
}

} // namespace
