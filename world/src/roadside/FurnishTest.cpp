#include "roadside/Furnish.h"
#include "roadside/TestSite.h"
#include "terrain/BuildParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "furniture/TestCourse.h"

using namespace vw;
using namespace vw::terrain;
using roadside::Plan;
using roadside::test_site::TestSite;

namespace {

struct Built {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    std::vector<mesh::Glow> glows;
    std::vector<roadside::PlacedSign> signs;
};

Built furnished(TestSite &t, bool dusk = false, bool dense = false, std::vector<roadside::PlacedSign> village = {},
                std::vector<float> arches = {}) {
    static const look::Look day = look::Look::builtIn(false), dark = look::Look::builtIn(true);
    Built b;
    b.signs = roadside::furnish(t.ground->route, *t.site, {dusk ? dark : day, dusk, dense, arches}, village,
                                {b.vertices, b.chunks, b.glows});
    return b;
}

bool sameColour(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-5f; }

// The centres of the pieces drawn in `hex` (or its 5 % brighter top), `per` vertices each.
std::vector<Vec3> centres(const std::vector<mesh::Vertex> &v, uint32_t hex, size_t per) {
    const Vec3 c = srgbToLinear(hex);
    std::vector<Vec3> found, out;
    for (const mesh::Vertex &x : v)
        if (sameColour(x.color, c) || sameColour(x.color, c * 1.05f)) found.push_back(x.position);
    EXPECT_EQ(found.size() % per, 0u) << std::hex << hex;
    for (size_t i = 0; i + per <= found.size(); i += per) {
        Vec3 s;
        for (size_t k = i; k < i + per; ++k) s += found[k];
        out.push_back(s / float(per));
    }
    return out;
}

std::set<int> metres(const std::vector<Vec3> &points, float z, float dx = 0) {
    std::set<int> out;
    for (const Vec3 &p : points)
        if (std::fabs(p.z - z) < 0.05f) out.insert(int(std::lround(p.x - dx)));
    return out;
}

bool has(const std::set<int> &s, int v) { return s.count(v) > 0; }

constexpr uint32_t kLeftReflector = 0xf4f4f0, kRightReflector = 0xf0a020, kGlass = 0xdcdcd6, kInsulator = 0xd8d2c4,
                   kWire = 0x26282a;

// 300 m of empty flat land east from x = 0 at height 3.
TestSite &openRoad() {
    static TestSite t(3);
    if (!t.site) t.build(0, 300);
    return t;
}

TEST(RouteFurniture, PostsLampsAndPolesStandAtTheirSpacings) {
    const Built b = furnished(openRoad());
    // Posts 4.9 m out on both sides, their reflectors 6.5 cm along the route on the left and back
    // on the right; lamp heads 4 m out on the right over the road's edge; poles 7.2 m out on the left.
    const std::set<int> leftPosts = metres(centres(b.vertices, kLeftReflector, 6), -4.9f, 0.065f);
    const std::set<int> rightPosts = metres(centres(b.vertices, kRightReflector, 6), 4.9f, -0.065f);
    const std::set<int> lamps = metres(centres(b.vertices, kGlass, 30), 4.0f);
    const std::set<int> poles = metres(centres(b.vertices, kInsulator, 180), -7.2f);
    EXPECT_EQ(leftPosts, (std::set<int> {0, 50, 100, 150, 200, 250}));
    EXPECT_EQ(rightPosts, leftPosts);
    EXPECT_EQ(lamps, (std::set<int> {0, 32, 64, 96, 128, 160, 192, 224, 256, 288}));
    EXPECT_EQ(poles, (std::set<int> {0, 42, 84, 126, 168, 210, 252, 294}));
    struct Metre {
        int d;
        bool posts, lamp, pole;
    } table[] = {{0, true, true, true}, {84, false, false, true}, {96, false, true, false}, {100, true, false, false}, {150, true, false, false}};
    for (const Metre &m : table) {
        SCOPED_TRACE(m.d);
        EXPECT_EQ(has(leftPosts, m.d) && has(rightPosts, m.d), m.posts);
        EXPECT_EQ(has(lamps, m.d), m.lamp);
        EXPECT_EQ(has(poles, m.d), m.pole);
    }
    EXPECT_TRUE(b.glows.empty()) << "lamps are lit at dusk only";
    EXPECT_TRUE(b.signs.empty());
}

TEST(RouteFurniture, AtDuskNoPostsAndEveryLampLit) {
    const Built b = furnished(openRoad(), true);
    EXPECT_TRUE(centres(b.vertices, kLeftReflector, 6).empty());
    EXPECT_TRUE(centres(b.vertices, kRightReflector, 6).empty());
    EXPECT_TRUE(centres(b.vertices, kGlass, 30).empty());
    const look::Look dark = look::Look::builtIn(true);
    const Vec3 lamp = dark.color(look::Key::lamp_color).lin();
    ASSERT_EQ(b.glows.size(), 10u);
    size_t lit = 0;
    for (const mesh::Vertex &v : b.vertices) lit += v.extra.x == 5;
    EXPECT_EQ(lit, 10u * 30);
    for (size_t i = 0; i < b.glows.size(); ++i) {
        const mesh::Glow &g = b.glows[i];
        EXPECT_NEAR(g.position.x, 32.0f * float(i), 1e-3f);
        EXPECT_NEAR(g.position.y, 3 + 6.6f, 1e-4f);
        EXPECT_NEAR(g.position.z, 4.0f, 1e-4f);
        EXPECT_FLOAT_EQ(g.size, 3.2f);
        EXPECT_TRUE(sameColour(g.color, lamp * 0.5f));
        EXPECT_EQ(g.value, 0);
    }
    for (const mesh::Vertex &v : b.vertices)
        if (v.extra.x == 5) {
            EXPECT_TRUE(sameColour(v.color, lamp * 3) || sameColour(v.color, lamp * 3 * 1.05f));
        }
}

// The lowest point of the wires over x in (x0, x1) along z; 1e30 where there are none.
float lowestWire(const std::vector<mesh::Vertex> &v, float x0, float x1, float z) {
    float lowest = 1e30f;
    for (const mesh::Vertex &p : v)
        if (sameColour(p.color, srgbToLinear(kWire)) && p.position.x > x0 && p.position.x < x1 && std::fabs(p.position.z - z) < 0.05f)
            lowest = std::min(lowest, p.position.y);
    return lowest;
}

size_t wireSpans(const std::vector<mesh::Vertex> &v) {
    size_t n = 0;
    for (const mesh::Vertex &p : v) n += sameColour(p.color, srgbToLinear(kWire));
    EXPECT_EQ(n % 288, 0u) << "three wires of four pieces of four sides a span";
    return n / 288;
}

TEST(RouteFurniture, WiresSagBetweenPolesFortyTwoMetresApart) {
    const Built b = furnished(openRoad());
    EXPECT_EQ(wireSpans(b.vertices), 7u);
    // 0.012 × 42 + 0.25 = 0.754 m below the line between the wire points, less the wire's radius.
    EXPECT_NEAR(lowestWire(b.vertices, 0, 42, -7.2f), 3 + 8.3f - 0.754f - 0.014f, 2e-3f);
    EXPECT_NEAR(lowestWire(b.vertices, 0, 42, -7.2f - 0.75f), 3 + 8.05f - 0.754f - 0.014f, 2e-3f);
    EXPECT_NEAR(lowestWire(b.vertices, 0, 42, -7.2f + 0.75f), 3 + 8.05f - 0.754f - 0.014f, 2e-3f);
    // The wires, and nothing else, carry the mark (w 1.25) by which the world's vertex stage keeps
    // a far wire about a pixel across rather than broken into dashes.
    size_t marked = 0;
    for (const mesh::Vertex &p : b.vertices) {
        const bool wire = sameColour(p.color, srgbToLinear(kWire));
        EXPECT_EQ(std::fabs(p.extra.w - 1.25f) < 0.05f, wire);
        marked += wire;
    }
    EXPECT_EQ(marked, 7u * 288);
}

TEST(RouteFurniture, ARefusedPoleBreaksTheLineAndAHouseUnderASpanDropsItsWires) {
    struct Case {
        const char *name;
        Plan house;
        float half;
        size_t spans;
        float bareFrom, bareTo; // no wire over this stretch
    } cases[] = {
        {"the pole at 84 m is refused: 84 m gaps get no wires", {84, -10}, 2, 5, 42, 126},
        {"a house by the first span: the line goes on past it", {21, -11}, 1.5f, 6, 0, 42},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestSite t(3);
        t.house(c.house.x, c.house.z, c.half);
        t.build(0, 300);
        const Built b = furnished(t);
        EXPECT_EQ(wireSpans(b.vertices), c.spans);
        EXPECT_EQ(lowestWire(b.vertices, c.bareFrom + 1, c.bareTo - 1, -7.2f), 1e30f);
        EXPECT_LT(lowestWire(b.vertices, c.bareTo + 1, c.bareTo + 41, -7.2f), 12);
    }
}

TEST(RouteFurniture, DenseCoursesHaveNoPolesAndBuildingsKeepPostsAndLampsAway) {
    EXPECT_TRUE(centres(furnished(openRoad(), false, true).vertices, kInsulator, 180).empty());
    TestSite t(3);
    t.house(110, 20, 4); // radius 5.66: posts and lamps stay 27.66 m from its centre
    t.cover(140, 2, 156, 10, 9);
    t.build(0, 300);
    const roadside::PlacedSign village {{256, 3, 5.4f}, {0, -1}, 0.6f};
    const Built b = furnished(t, false, false, {village});
    const std::set<int> rightPosts = metres(centres(b.vertices, kRightReflector, 6), 4.9f, -0.065f);
    const std::set<int> leftPosts = metres(centres(b.vertices, kLeftReflector, 6), -4.9f, 0.065f);
    const std::set<int> lamps = metres(centres(b.vertices, kGlass, 30), 4.0f);
    EXPECT_EQ(leftPosts, (std::set<int> {0, 50, 150, 200, 250})) << "the house 26.8 m from the post at 100 m";
    EXPECT_EQ(rightPosts, (std::set<int> {0, 50, 200, 250})) << "lawn at 150 m";
    EXPECT_EQ(lamps, (std::set<int> {0, 32, 64, 160, 192, 224, 288})) << "the house; the sign at 256 m";
}

TEST(RouteFurniture, PostsAndLampsKeepOffTheArchesLegs) {
    // Arches at the start and at 98 m: the posts at 0 and 100 m and the lamps at 0 and 96 m
    // would stand in their legs or guy ropes; the poles, further out, stay.
    const Built b = furnished(openRoad(), false, false, {}, {0, 98});
    EXPECT_EQ(metres(centres(b.vertices, kLeftReflector, 6), -4.9f, 0.065f), (std::set<int> {50, 150, 200, 250}));
    EXPECT_EQ(metres(centres(b.vertices, kRightReflector, 6), 4.9f, -0.065f), (std::set<int> {50, 150, 200, 250}));
    EXPECT_EQ(metres(centres(b.vertices, kGlass, 30), 4.0f), (std::set<int> {32, 64, 128, 160, 192, 224, 256, 288}));
    EXPECT_EQ(metres(centres(b.vertices, kInsulator, 180), -7.2f).size(), 8u);
    // On a loop the start arch also keeps the route's last metres clear.
    TestSite loop(3);
    loop.build(0, 290);
    loop.ground->route.isLoop = true;
    const Built l = furnished(loop, true, false, {}, {0});
    ASSERT_EQ(l.glows.size(), 8u) << "none at 0 m nor at 288 m, 2 m before the line";
    EXPECT_NEAR(l.glows.front().position.x, 32, 1e-3f);
    EXPECT_NEAR(l.glows.back().position.x, 256, 1e-3f);
}

TEST(RouteFurniture, OneChunkForEachStretchOf120MetresInOrder) {
    const Built b = furnished(openRoad());
    // Each stretch's furniture in one chunk drawn at any distance, then each of its spans' wires.
    std::vector<const mesh::Chunk *> stretches;
    for (const mesh::Chunk &c : b.chunks)
        if (c.detail == mesh::kAnyDistance) stretches.push_back(&c);
    ASSERT_EQ(stretches.size(), 3u);
    const float ends[3] = {120, 240, 300};
    for (size_t i = 0; i < 3; ++i) {
        const mesh::Chunk &c = *stretches[i];
        EXPECT_LT(c.max.x, ends[i] + 1.5f);
        EXPECT_GT(c.min.x, ends[i] - 120 - 1.5f);
    }
    uint32_t next = 0;
    for (const mesh::Chunk &c : b.chunks) {
        EXPECT_EQ(c.firstVertex, next);
        next += c.vertexCount;
        for (uint32_t k = c.firstVertex; k < c.firstVertex + c.vertexCount; ++k) {
            const Vec3 p = b.vertices[k].position;
            EXPECT_TRUE(p.x >= c.min.x && p.x <= c.max.x && p.y >= c.min.y && p.y <= c.max.y && p.z >= c.min.z && p.z <= c.max.z);
        }
    }
    EXPECT_EQ(next, b.vertices.size());
    TestSite none;
    none.build(0, 0);
    EXPECT_TRUE(furnished(none).vertices.empty()) << "a route of no length";
}

// A wire is centimetres thick: far off it would be a fraction of a pixel, dashes in the air over
// the fields. Each span's three wires are a chunk of fine detail of their own, which the picture
// draws only where such detail stands tall enough in it, and no other chunk holds a wire.
TEST(RouteFurniture, EachSpansWiresAreFineDetailOfTheirOwn) {
    const Built b = furnished(openRoad());
    size_t wireChunks = 0;
    for (const mesh::Chunk &c : b.chunks) {
        size_t wires = 0;
        for (uint32_t k = c.firstVertex; k < c.firstVertex + c.vertexCount; ++k)
            wires += sameColour(b.vertices[k].color, srgbToLinear(kWire));
        if (c.detail == mesh::kFineDetail) {
            ++wireChunks;
            EXPECT_EQ(wires, c.vertexCount) << "nothing but wires";
            EXPECT_EQ(wires, 288u) << "one span: three wires of four pieces of four sides";
            EXPECT_LT(c.max.x - c.min.x, 43.0f);
        } else {
            EXPECT_EQ(wires, 0u) << "a wire among the furniture drawn at any distance";
        }
    }
    EXPECT_EQ(wireChunks, 7u);
}

struct GiveWayCase {
    const char *name;
    bool fence, path;
    size_t signs;
};

TEST(GiveWaySigns, StandOutsideTheStreetEdgeAtTheMouthFacingBackAlongIt) {
    const GiveWayCase cases[] = {
        {"a free mouth", false, false, 1},
        {"a fence by the spot", true, false, 0},
        {"a footpath over the spot", false, true, 0},
    };
    for (const GiveWayCase &c : cases) {
        SCOPED_TRACE(c.name);
        TestSite t(3);
        // A 5 m street coming south onto the road at x = 100: its mouth lies 6.8 m from the road
        // line, the sign 2.5 + 0.7 m to the east of the street's middle there.
        t.street({{100, -60}, {100, -30}, {100, -1}}, 5);
        if (c.fence) {
            scenery::Enclosure e;
            e.points = {{103.4f, -5}, {103.4f, -9}};
            t.data.enclosures.push_back(e);
        }
        if (c.path) t.street({{95, -6.8f}, {110, -6.8f}}, 1.5f, 2);
        t.build(0, 300);
        const Built b = furnished(t);
        ASSERT_EQ(b.signs.size(), c.signs);
        if (!c.signs) continue;
        const roadside::PlacedSign &s = b.signs[0];
        EXPECT_NEAR(s.position.x, 103.2f, 0.02f);
        EXPECT_NEAR(s.position.z, -6.8f, 0.02f);
        EXPECT_FLOAT_EQ(s.position.y, 3);
        EXPECT_NEAR(s.facing.x, 0, 1e-5f);
        EXPECT_NEAR(s.facing.z, -1, 1e-5f);
        EXPECT_FLOAT_EQ(s.halfWidth, 0.45f);
        // The red triangle, then the white one in front of it, both facing north.
        struct Plate {
            uint32_t hex;
            float inFront, half, top, bottom;
        } plates[] = {{0xc4262e, 0.04f, 0.45f, 2.9f, 2.117f}, {0xf2f2ee, 0.06f, 0.31f, 2.76f, 2.2206f}};
        for (const Plate &p : plates) {
            std::vector<mesh::Vertex> tri;
            for (const mesh::Vertex &v : b.vertices)
                if (sameColour(v.color, srgbToLinear(p.hex))) tri.push_back(v);
            ASSERT_EQ(tri.size(), 3u);
            for (const mesh::Vertex &v : tri) {
                EXPECT_NEAR(v.normal.z, -1, 1e-5f);
                EXPECT_NEAR(v.position.z, s.position.z - p.inFront, 1e-4f);
                EXPECT_EQ(v.extra.z, 0.1f);
            }
            EXPECT_NEAR(tri[0].position.y, 3 + p.top, 1e-4f);
            EXPECT_NEAR(std::fabs(tri[0].position.x - tri[1].position.x), 2 * p.half, 1e-4f);
            EXPECT_NEAR(tri[2].position.y, 3 + p.bottom, 1e-4f);
            EXPECT_NEAR(tri[2].position.x, s.position.x, 1e-4f);
        }
        // The street furniture is the last chunk.
        EXPECT_NEAR(b.chunks.back().min.x, 103.2f - 0.45f, 0.03f);
        EXPECT_EQ(b.chunks.back().firstVertex + b.chunks.back().vertexCount, b.vertices.size());
    }
}

// The test village by a 600 m road, with six houses.
scenery::SceneryData village() {
    scenery::SceneryData d = test_course::village();
    for (int i = 0; i < 6; ++i) {
        scenery::Building b;
        b.centre = {120 + 20.0f * float(i), 30};
        b.halfLength = 5, b.halfWidth = 4;
        b.footprint = {{b.centre[0] - 5, 26}, {b.centre[0] + 5, 26}, {b.centre[0] + 5, 34}, {b.centre[0] - 5, 34}};
        d.buildings.push_back(b);
    }
    return d;
}

TEST(Roadside, TheBuiltWorldIsTheSameOnOneAndEightWorkers) {
    const route::Route r = test_course::eastward(600);
    const scenery::SceneryData d = village();
    const scenery::Scenery s(d, 46, 14);
    for (uint8_t dark : {0, 1}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        Params p;
        p.look = look::Look::builtIn(dark);
        p.scenery = &s;
        p.dark = dark;
        const Parts one = buildParts(r, p, nullptr, 1), eight = buildParts(r, p, nullptr, 8);
        // The roadside furniture's own section: from source kind 9 to kind 10.
        auto section = [](const Parts &parts) {
            uint32_t a = 0, b = 0;
            for (const clearance::Source &x : parts.sources) {
                if (x.kind == 9) a = x.firstVertex;
                if (x.kind == 10) b = x.firstVertex;
            }
            return std::pair {a, b};
        };
        const auto [a, b] = section(one);
        EXPECT_GT(b - a, 1000u) << "lamps, poles and a give-way sign";
        EXPECT_EQ(section(eight), section(one));
        ASSERT_EQ(one.vertices.size(), eight.vertices.size());
        EXPECT_EQ(std::memcmp(one.vertices.data(), eight.vertices.data(), one.vertices.size() * sizeof(mesh::Vertex)), 0);
        ASSERT_EQ(one.glows.size(), eight.glows.size());
        EXPECT_EQ(std::memcmp(one.glows.data(), eight.glows.data(), one.glows.size() * sizeof(mesh::Glow)), 0);
        // Where the ground has a coarse level (a CPU device) the roadside furniture is drawn
        // wherever it stands a pixel tall (the wires, fine detail, where they stay a line).
        p.farGroundStride = 4;
        const Parts coarse = buildParts(r, p, nullptr, 2);
        const auto [c0, c1] = section(coarse);
        size_t pieces = 0;
        for (const mesh::Chunk &c : coarse.chunks)
            if (c.firstVertex >= c0 && c.firstVertex < c1) {
                EXPECT_TRUE(c.detail == mesh::kPixelTall || c.detail == mesh::kFineDetail) << c.detail;
                ++pieces;
            }
        EXPECT_GE(pieces, 5u);
    }
}

} // namespace
