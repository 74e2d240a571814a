#include "buildings/HouseRecord.h"
#include "buildings/StandingHouses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "furniture/TestCourse.h"
#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;
using houses::RoadPoint;

namespace {

// Road lines as straight segments, searched whole.
class Segments : public houses::RoadNear {
public:
    std::vector<std::array<float, 4>> lines;
    std::optional<RoadPoint> nearest(float x, float z) const override {
        std::optional<RoadPoint> best;
        for (const auto &l : lines) {
            const float ex = l[2] - l[0], ez = l[3] - l[1];
            const float t = std::clamp(((x - l[0]) * ex + (z - l[1]) * ez) / std::max(ex * ex + ez * ez, 1e-6f), 0.0f, 1.0f);
            const RoadPoint p {l[0] + ex * t, l[1] + ez * t, std::hypot(x - l[0] - ex * t, z - l[1] - ez * t)};
            if (p.distance <= 24 && (!best || p.distance < best->distance)) best = p;
        }
        return best;
    }
};

heightfield::Heightfield fieldOver(const grid::Grid &g, float hill = 0) {
    heightfield::Heightfield h;
    h.tiles = g.tiles;
    h.values.assign(g.tiles.storedVertices, 0);
    if (hill > 0) // a wall of terrain east of x = 400
        g.tiles.cells([&](uint64_t c, uint64_t, uint64_t e) { h.values[e] = 9.0f * float(c) > 400 ? hill : 0; });
    h.ceiling = *std::max_element(h.values.begin(), h.values.end());
    h.sunDirection = {0.6f, 0.3f, 0};
    return h;
}

struct World {
    grid::Grid grid;
    heightfield::Heightfield field;
    Segments roads;
    scenery::SceneryData scenery;
    look::Look look;
    houses::Site site;
    World(float distance, bool dusk = false, float hill = 0)
        : grid(test_course::openCountry(distance)), field(fieldOver(grid, hill)), look(look::Look::builtIn(dusk)) {
        site.scenery = &scenery;
        site.offset = {10, 20};
        site.grid = &grid;
        site.heightField = &field;
        site.roads = &roads;
        site.look = &look;
        site.seed = 7;
        site.dusk = dusk;
    }
};

// A box house of `length` × `width` (scenery metres) centred at (x, z), its axis along +x.
scenery::Building box(float x, float z, float length, float width, float eave, float ridge, uint8_t style,
                      uint8_t roof = 1) {
    scenery::Building b;
    b.style = style;
    b.kind = roof;
    b.flag = true;
    b.colour = {120, 60, 50};
    b.centre = {x, z};
    b.heading = 0;
    b.halfLength = length / 2;
    b.halfWidth = width / 2;
    b.shape = {eave, ridge, 0};
    b.footprint = houses::rectangle(b.centre, 0, length / 2, width / 2);
    return b;
}

struct Built {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Glow> glows;
};

Built stand(const World &w, const scenery::Building &b, bool facades = true, bool details = true, float dx = 0,
            float dz = 0) {
    Built out;
    houses::standing(b, w.site, facades, details, out.vertices, dx, dz, out.glows);
    return out;
}

size_t count(const Built &b, auto pred) { return size_t(std::count_if(b.vertices.begin(), b.vertices.end(), pred)); }

// Whether the dressed house has a vertex of this one's colour and material.
bool dressedHas(const Built &dressed, const mesh::Vertex &v) {
    return std::any_of(dressed.vertices.begin(), dressed.vertices.end(), [&](const mesh::Vertex &d) {
        return std::memcmp(&d.color, &v.color, sizeof v.color) == 0 && d.extra.x == v.extra.x;
    });
}

// The middles of the upright glass panes among the vertices, taller than `least`: each half of a
// pane's quad spans the whole pane.
std::vector<Vec3> uprightPanes(const std::vector<mesh::Vertex> &vertices, float least) {
    std::vector<Vec3> out;
    for (size_t i = 0; i + 3 <= vertices.size(); i += 3) {
        Vec3 lo {1e9f, 1e9f, 1e9f}, hi {-1e9f, -1e9f, -1e9f};
        bool pane = true;
        for (size_t k = i; k < i + 3; ++k) {
            const mesh::Vertex &v = vertices[k];
            pane = pane && v.extra.x == 8 && std::fabs(v.normal.y) < 0.01f;
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        const Vec3 middle = (lo + hi) / 2;
        if (pane && hi.y - lo.y > least &&
            std::none_of(out.begin(), out.end(), [&](Vec3 p) { return length(p - middle) < 1e-4f; }))
            out.push_back(middle);
    }
    return out;
}

// The variant of a house whose placed centre is (x, z) under seed 7.
float variantAt(float x, float z) {
    return mesh::hash01(7u ^ 0x6A5Eu, int32_t(2 * x), int32_t(2 * z));
}

} // namespace

TEST(ClearOfRoad, MovesAwayOrDrops) {
    struct Case {
        const char *name;
        std::vector<std::array<float, 4>> roads;
        scenery::Building building;
        std::optional<std::array<float, 2>> move;
    };
    // Flat-topped sheds keep only their outline 4.4 m clear; pitched houses their rectangle 5 m.
    const scenery::Building shed = box(0, 7.1f, 10, 6, 3, 3, 2, 0); // outline from z = 4.1
    const Case cases[] = {
        {"no road near", {{-50, -30, 50, -30}}, shed, std::array<float, 2> {0, 0}},
        {"touching by 0.3 m: moved 0.35 m away", {{-50, 0, 50, 0}}, shed, std::array<float, 2> {0, 0.35f}},
        {"pitched: the rectangle keeps 5 m", {{-50, 0, 50, 0}}, box(0, 7.5f, 10, 6, 3, 6, 2), std::array<float, 2> {0, 0.55f}},
        {"more than 1.5 m", {{-50, 0, 50, 0}}, box(0, 5.5f, 10, 6, 3, 3, 2, 0), std::nullopt},
        {"a corner on the road: no way out", {{-50, 4.1f, 50, 4.1f}}, shed, std::nullopt},
        {"between two roads: two moves do not clear it", {{-50, 0, 50, 0}, {-50, 14.5f, 50, 14.5f}}, box(0, 7.2f, 10, 6, 3, 3, 2, 0), std::nullopt},
    };
    for (const Case &c : cases) {
        Segments roads;
        roads.lines = c.roads;
        const auto move = houses::clearOfRoad(c.building, 0, 0, roads);
        ASSERT_EQ(move.has_value(), c.move.has_value()) << c.name;
        if (!move) continue;
        EXPECT_NEAR((*move)[0], (*c.move)[0], 1e-4f) << c.name;
        EXPECT_NEAR((*move)[1], (*c.move)[1], 1e-4f) << c.name;
    }
}

TEST(StandingHouse, NotBuiltNearTheRoadOrOffTheGround) {
    World close(4.6f), far(200);
    const scenery::Building b = box(300, 300, 10, 8, 5, 8, 2);
    EXPECT_TRUE(stand(close, b).vertices.empty());
    EXPECT_FALSE(houses::onFooting(b, close.site));
    EXPECT_TRUE(houses::onFooting(b, far.site));
    EXPECT_TRUE(stand(far, box(2000, 300, 10, 8, 5, 8, 2)).vertices.empty());
    // Walls and a narrow-eaved gabled roof without fittings.
    EXPECT_EQ(stand(far, b).vertices.size(), 4 * 6 + 102u);
}

TEST(StandingHouse, BarnPlinthUnderPlanksAndLowHousesKeepTheirWalls) {
    World w(200);
    const Built barn = stand(w, box(300, 300, 12, 8, 6, 9, 1));
    const Vec3 plinth = w.look.color(look::Key::house_wall_b).lin() * 0.92f;
    float top = -1e9f, bottom = 1e9f;
    for (const mesh::Vertex &v : barn.vertices)
        if (v.color == plinth) top = std::max(top, v.position.y), bottom = std::min(bottom, v.position.y);
    EXPECT_FLOAT_EQ(top, 2.4f);
    EXPECT_FLOAT_EQ(bottom, -0.4f);
    EXPECT_EQ(count(barn, [](const mesh::Vertex &v) { return v.extra.x == 9 && v.extra.w == 6; }), 4 * 6u);
    const Built low = stand(w, box(300, 300, 12, 8, 1.5f, 1.5f, 2, 0));
    float eave = -1e9f;
    for (const mesh::Vertex &v : low.vertices)
        if (v.extra.x == 6) eave = std::max(eave, v.position.y);
    EXPECT_FLOAT_EQ(eave, 2.2f);
}

TEST(StandingHouse, LitPanesOnlyAtDuskOnFarHouses) {
    const scenery::Building b = box(300, 300, 14, 9, 6, 10, 0);
    World day(150, false), dusk(150, true), nearDusk(30, true);
    const Built d = stand(day, b), n = stand(dusk, b);
    auto lit = [](const mesh::Vertex &v) { return v.extra.x == 5; };
    EXPECT_EQ(count(d, lit), 0u);
    EXPECT_TRUE(d.glows.empty());
    EXPECT_GT(count(n, lit), 0u);
    EXPECT_LE(n.glows.size(), 4u); // at most one per edge
    // Near houses light the facade's windows instead, with at most one glow in all.
    const Built close = stand(nearDusk, b);
    EXPECT_LE(close.glows.size(), 1u);
}

TEST(StandingHouse, SameUnmovedCentreSameHouse) {
    World w(150, true);
    const scenery::Building b = box(300, 300, 14, 9, 6, 10, 0);
    const Built a = stand(w, b), again = stand(w, b);
    ASSERT_EQ(a.vertices.size(), again.vertices.size());
    EXPECT_EQ(std::memcmp(a.vertices.data(), again.vertices.data(), a.vertices.size() * sizeof(mesh::Vertex)), 0);
    // A house moved by the road keeps the colour and variant of its unmoved place.
    const Built shifted = stand(w, houses::moved(b, 0.4f, 0), true, true, 0.4f, 0);
    ASSERT_FALSE(shifted.vertices.empty());
    EXPECT_EQ(shifted.vertices[0].color, a.vertices[0].color);
}

TEST(StandingHouse, TerrainShadowDarkensEveryVertexButPanes) {
    World open(200), shaded(200, false, 80);
    const scenery::Building b = box(300, 300, 10, 8, 5, 8, 2);
    const Built lit = stand(open, b), dark = stand(shaded, b);
    for (const mesh::Vertex &v : lit.vertices) EXPECT_EQ(v.extra.y, 0);
    for (const mesh::Vertex &v : dark.vertices) EXPECT_EQ(v.extra.y, 1);
}

TEST(StandingHouse, HayrackPostsAndSlats) {
    World w(200);
    scenery::Building b = box(300, 300, 10.4f, 3, 4, 5, 4);
    const Built rack = stand(w, b);
    const Vec3 post = w.look.color(look::Key::barn_wall).lin() * 0.9f;
    // round(10.4 / 2.6) = 4 bays, five posts of four sides; slats floor((4.4 − 0.8) / 0.55) = 6.
    EXPECT_EQ(count(rack, [&](const mesh::Vertex &v) { return v.color == post; }), 5 * 24u);
    EXPECT_EQ(count(rack, [&](const mesh::Vertex &v) {
                  return v.color == w.look.color(look::Key::barn_wall).lin() && v.normal.y == 0;
              }),
              6 * 24u);
}

TEST(StandingHouse, FlatRoofClipsAroundANotchWhateverTheWinding) {
    World w(200);
    scenery::Building b = box(300, 300, 12, 10, 4, 4, 2, 0);
    // A U with its notch on the north side: the roof must cover 12·10 − 4·5.
    b.footprint = {{294, 295}, {298, 295}, {298, 300}, {302, 300}, {302, 295}, {306, 295}, {306, 305}, {294, 305}};
    auto roofArea = [&](const Built &h, Vec3 *normal) {
        float area = 0;
        for (size_t i = 0; i + 2 < h.vertices.size(); i += 3)
            if (h.vertices[i].extra.x == 7) {
                const Vec3 c = cross(h.vertices[i + 1].position - h.vertices[i].position,
                                     h.vertices[i + 2].position - h.vertices[i].position);
                area += length(c) / 2;
                *normal = h.vertices[i].normal;
                EXPECT_GT(c.y, 0);
            }
        return area;
    };
    Vec3 n;
    EXPECT_NEAR(roofArea(stand(w, b, false), &n), 100, 1e-3f);
    std::reverse(b.footprint.begin(), b.footprint.end());
    EXPECT_NEAR(roofArea(stand(w, b, false), &n), 100, 1e-3f);
    EXPECT_EQ(n, (Vec3 {0, 1, 0}));
}

TEST(StandingHouse, NearFacadeHouseDrawsItsWallsThroughTheFacade) {
    World w(30);
    const scenery::Building b = box(300, 300, 12, 9, 6, 10, 0);
    const Built dressed = stand(w, b), plain = stand(w, b, false, true);
    // Whole plaster walls from the foundation to the eave over a full edge: the plain walls. The
    // facade's walls are cut into strips at their windows and doors.
    auto wholeWalls = [](const Built &h) {
        size_t n = 0;
        for (size_t i = 0; i + 6 <= h.vertices.size(); i += 6) {
            float lo = 1e9f, hi = -1e9f, x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
            bool plaster = true;
            for (size_t k = i; k < i + 6; ++k) {
                const Vec3 p = h.vertices[k].position;
                plaster = plaster && h.vertices[k].extra.x == 6;
                lo = std::min(lo, p.y), hi = std::max(hi, p.y);
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
            }
            const float span = std::max(x1 - x0, z1 - z0);
            n += plaster && lo == -0.4f && hi == 6 && (std::abs(span - 12) < 1e-3f || std::abs(span - 9) < 1e-3f);
        }
        return n;
    };
    EXPECT_EQ(wholeWalls(dressed), 0u);
    EXPECT_EQ(wholeWalls(plain), 4u);
    EXPECT_GT(dressed.vertices.size(), plain.vertices.size());
}

TEST(StandingHouse, GardenFenceOnTheStreetSideUnlessItsLineIsBlocked) {
    // A centre whose variant gives a fence (0.35 … 0.88).
    float x = 300;
    while (!(variantAt(x + 10, 320) >= 0.35f && variantAt(x + 10, 320) <= 0.88f)) x += 0.5f;
    World w(30);
    // The road runs 10 m south of the house's south wall (z = 324.5 placed): the street edge.
    w.roads.lines = {{0, 334.5f, 800, 334.5f}};
    const scenery::Building b = box(x, 300, 12, 9, 6, 10, 0);
    const Vec3 picket = w.look.color(look::Key::timber).lin() * 0.85f;
    auto pickets = [&](const Built &h) { return count(h, [&](const mesh::Vertex &v) { return v.color == picket; }); };
    EXPECT_GT(pickets(stand(w, b)), 0u);
    // A street across the garden line, or an enclosure record anywhere, leaves it out.
    scenery::Street st;
    st.points = {{x, 305}, {x, 315}};
    st.width = 4;
    w.scenery.streets.push_back(st);
    EXPECT_EQ(pickets(stand(w, b)), 0u);
    w.scenery.streets.clear();
    w.scenery.enclosures.push_back({});
    EXPECT_EQ(pickets(stand(w, b)), 0u);
}

TEST(StandingHouse, GardenHedgeForTheLowestVariants) {
    // A centre whose variant gives a hedge (below 0.35).
    float x = 300;
    while (!(variantAt(x + 10, 320) < 0.35f)) x += 0.5f;
    World w(30);
    w.roads.lines = {{0, 334.5f, 800, 334.5f}};
    const scenery::Building b = box(x, 300, 12, 9, 6, 10, 0);
    auto leaves = [](const Built &h) {
        return count(h, [](const mesh::Vertex &v) { return v.extra.x >= 15 && v.extra.x <= 15.4f + 1e-5f; });
    };
    const Built h = stand(w, b);
    const size_t cards = leaves(h);
    ASSERT_GT(cards, 0u);
    EXPECT_EQ(cards % 6, 0u);
    // One row of masses 0.9 m apart along the 12 m street edge, 3.2 m out, 0.6 m above the plinth's
    // ground: 12 to 14 masses of 3 to 90 cards.
    EXPECT_GE(cards, 12u * 3 * 6);
    EXPECT_LE(cards, 14u * 90 * 6);
    for (const mesh::Vertex &v : h.vertices) {
        if (!(v.extra.x >= 15)) continue;
        EXPECT_NEAR(v.position.z, 324.5f + 3.2f, 1.5f);
        EXPECT_GT(v.position.x, x + 10 - 6 - 1.5f);
        EXPECT_LT(v.position.x, x + 10 + 6 + 1.5f);
        EXPECT_NEAR(v.position.y, 0.6f, 1.5f);
    }
    // The same garden twice is the same hedge; a street across its line leaves it out.
    const Built again = stand(w, b);
    ASSERT_EQ(again.vertices.size(), h.vertices.size());
    EXPECT_EQ(std::memcmp(again.vertices.data(), h.vertices.data(), h.vertices.size() * sizeof(mesh::Vertex)), 0);
    scenery::Street st;
    st.points = {{x, 305}, {x, 315}};
    st.width = 4;
    w.scenery.streets.push_back(st);
    EXPECT_EQ(leaves(stand(w, b)), 0u);
}

TEST(StandingHouse, WallColourByStyleAndVariant) {
    World w(200);
    using look::Key;
    struct Case {
        uint8_t style;
        float lo, hi; // the variant range to place the house in
        Key key;
    };
    const Case cases[] = {
        {0, 0.0f, 0.25f, Key::house_wall_b},
        {0, 0.25f, 0.4f, Key::house_wall_c},
        {0, 0.4f, 0.52f, Key::house_wall_d},
        {0, 0.52f, 1.0f, Key::house_wall},
        {5, 0.0f, 0.52f, Key::house_wall_d},
        {5, 0.52f, 1.0f, Key::house_wall},
        {1, 0.0f, 1.0f, Key::barn_wall},
        {2, 0.0f, 1.0f, Key::house_wall},
    };
    for (const Case &c : cases) {
        float x = 300;
        while (!(variantAt(x + 10, 320) >= c.lo && variantAt(x + 10, 320) < c.hi)) x += 0.5f;
        // Far from the road: plain walls, the first vertices of the house.
        scenery::Building b = box(x, 300, 10, 8, 5, 8, c.style);
        const Vec3 own = w.look.color(c.key).lin();
        const Built plain = stand(w, b);
        ASSERT_FALSE(plain.vertices.empty());
        EXPECT_EQ(plain.vertices[c.style == 1 ? 6 : 0].color, own) << int(c.style) << " " << c.lo;
        // The building's own wall colour weighs four fifths, except on barns.
        b.wallColour = std::array<uint8_t, 3> {200, 40, 40};
        const Vec3 mixed = own * 0.2f + srgbToLinear(0xC82828u) * 0.8f;
        EXPECT_EQ(stand(w, b).vertices[c.style == 1 ? 6 : 0].color, c.style == 1 ? own : mixed) << int(c.style);
    }
}

TEST(StandingHouse, DamagedRecordsBuildNothingAndHugeOutlinesStayBounded) {
    World w(200);
    // A hayrack a thousand kilometres long, or a house a thousand kilometres high.
    scenery::Building rack = box(300, 300, 10, 3, 4, 5, 4);
    rack.halfLength = 1e9f;
    EXPECT_TRUE(stand(w, rack).vertices.empty());
    EXPECT_FALSE(houses::clearOfRoad(rack, 0, 0, w.roads).has_value());
    scenery::Building tower = box(300, 300, 10, 8, 1e9f, 1e9f, 2);
    EXPECT_TRUE(stand(w, tower).vertices.empty());
    scenery::Building wing = box(300, 300, 10, 8, 5, 8, 0);
    wing.wings.push_back({1, true, {300, 300, 5, 1e30f, 0, 5, 8}});
    EXPECT_TRUE(stand(w, wing).vertices.empty());
    // A flat roof over a comb of 2049 corners is clipped, never past its triangle count.
    scenery::Building comb = box(300, 300, 60, 20, 4, 4, 2, 0);
    comb.footprint.clear();
    for (int i = 0; i < 2047; ++i) comb.footprint.push_back({270 + 0.029f * float(i), i % 2 ? 292.0f : 296.0f});
    comb.footprint.push_back({330, 310});
    comb.footprint.push_back({270, 310});
    const Built b = stand(w, comb, false);
    const size_t roof = count(b, [](const mesh::Vertex &v) { return v.extra.x == 7; });
    EXPECT_GT(roof, 0u);
    EXPECT_LE(roof, 3 * (comb.footprint.size() - 2));
}

// A house's far form, for the ground's coarse level: a few triangles in place of the dressed
// house's many, standing within its box, in the colours the dressed house shows, whatever its
// style and roof; nothing where the dressed house is not built either.
TEST(StandingHouse, TheFarFormIsAFewTrianglesOfTheDressedHousesColoursWithinItsBox) {
    const World w(200, true);
    scenery::Building winged = box(300, 300, 12, 8, 5, 8, 0);
    winged.wings = {{1, true, {300, 300, 6, 4, 0, 5, 8}}, {2, true, {304, 302, 3, 2, 1.5708f, 5, 7}}};
    // A roof's rims: a board and a soffit along each eave and, on a gabled roof, up each gable's
    // two edges.
    const size_t hippedRims = 2 * 2 * 2, gabledRims = hippedRims + 4 * 2 * 2;
    // A dormer's front, gable, cheeks, roof and pane; a house of these sizes has at most two.
    const size_t dormers = 2 * (2 + 1 + 2 + 4 + 2);
    const struct {
        const char *what;
        scenery::Building house;
        size_t mostTriangles;
    } cases[] = {
        // Four walls, two slopes and two ends.
        {"a plastered house, gabled", box(300, 300, 12, 8, 5, 9, 0), 4 * 2 + 4 + 2 + gabledRims + dormers},
        {"a plastered house, hipped", box(300, 300, 12, 8, 5, 9, 0, 2), 4 * 2 + 4 + 2 + hippedRims + dormers},
        {"a barn on its plinth", box(300, 300, 16, 10, 6, 10, 1), 4 * 4 + 4 + 2 + gabledRims},
        {"a hayrack, its ends open", box(300, 300, 8, 2, 3, 4, 4), 12 + 4 + gabledRims},
        {"a flat-roofed shed", box(300, 300, 10, 6, 3, 3, 2, 0), 4 * 2 + 2},
        {"a house of two wings", winged, 4 * 2 + 2 * (4 + 2) + gabledRims + hippedRims + dormers},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Built dressed = stand(w, c.house);
        std::vector<mesh::Vertex> far;
        houses::standingFar(c.house, w.site, true, true, far, 0, 0);
        ASSERT_FALSE(far.empty());
        ASSERT_EQ(far.size() % 3, 0u);
        EXPECT_LE(far.size() / 3, c.mostTriangles);
        EXPECT_LE(far.size(), dressed.vertices.size());
        Vec3 lo {1e9f, 1e9f, 1e9f}, hi {-1e9f, -1e9f, -1e9f};
        for (const mesh::Vertex &v : dressed.vertices)
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)},
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        for (const mesh::Vertex &v : far) {
            EXPECT_TRUE(v.position.x >= lo.x - 0.01f && v.position.x <= hi.x + 0.01f && v.position.z >= lo.z - 0.01f &&
                        v.position.z <= hi.z + 0.01f && v.position.y >= lo.y - 0.01f && v.position.y <= hi.y + 0.01f);
            EXPECT_TRUE(dressedHas(dressed, v)) << v.color.x << " " << v.color.y << " " << v.color.z << " material "
                                                << v.extra.x;
        }
    }
    // Where the dressed house does not stand, neither does its far form.
    std::vector<mesh::Vertex> far;
    houses::standingFar(box(300, 300, 10, 8, 5, 8, 2), World(4.6f).site, true, true, far, 0, 0);
    EXPECT_TRUE(far.empty());
}

// Where the dressed house has its facade, its far form's walls carry the same windows, one pane
// over each of the dressed house's at its place, and the solar panels on its roof, in the dressed
// house's colours and still a small share of its triangles; where the dressed house has no facade
// (far from the road, or over the budget), neither has the far form.
TEST(StandingHouse, TheFarFormCarriesTheFacadesWindowsWhereTheDressedHouseHasThem) {
    scenery::Building house = box(300, 300, 14, 9, 6, 10, 0);
    house.variant = 1; // solar panels
    const struct {
        const char *what;
        float road;
        bool details;
        bool panes;
    } cases[] = {
        {"walls with holes, by the road", 30, true, true},
        {"windows before the walls, in the village", 80, true, true},
        {"plain walls, far from the road", 200, true, false},
        {"over the budget", 30, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const World w(c.road);
        const Built dressed = stand(w, house, c.details, c.details);
        std::vector<mesh::Vertex> far;
        houses::standingFar(house, w.site, c.details, c.details, far, 0, 0);
        ASSERT_FALSE(far.empty());
        // Panes taller than a door's glazing: the walls' windows, and any dormer's or gable's.
        const std::vector<Vec3> farPanes = uprightPanes(far, 0.5f), dressedPanes = uprightPanes(dressed.vertices, 0.5f);
        const size_t wallPanes = size_t(std::count_if(farPanes.begin(), farPanes.end(), [](Vec3 p) { return p.y < 6; }));
        if (c.panes) EXPECT_GE(wallPanes, 8u);
        else EXPECT_EQ(wallPanes, 0u);
        // A recessed pane sits a little behind the wall, the far one a little before it.
        EXPECT_EQ(farPanes.size(), dressedPanes.size());
        for (const Vec3 &p : dressedPanes)
            EXPECT_TRUE(std::any_of(farPanes.begin(), farPanes.end(), [&](Vec3 q) {
                return std::fabs(q.y - p.y) < 1e-3f && std::hypot(q.x - p.x, q.z - p.z) < 0.3f;
            })) << p.x
                << " " << p.y << " " << p.z;
        EXPECT_GT(count({far, {}}, [](const mesh::Vertex &v) { return v.extra.x == 8 && v.normal.y > 0.5f; }), 0u)
            << "solar panels";
        for (const mesh::Vertex &v : far) EXPECT_TRUE(dressedHas(dressed, v)) << "material " << v.extra.x;
        if (c.panes) EXPECT_LT(far.size() * 8, dressed.vertices.size());
    }
}
