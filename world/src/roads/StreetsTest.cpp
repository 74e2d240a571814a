/*
 * Checks the street surface builders on small made-up grounds whose right answers can be worked
 * out by hand. The first tests feed bare points to the pure plan geometry; the later ones build a
 * flat or evenly sloping ground, some with a straight route, and inspect the triangles that come
 * out. Because such a ground is a plane, its height at a vertex follows from x and z alone,
 * however the grid cells are jittered or split. Coverage is judged by comparing areas in plan, and
 * placement by height. Tests that reuse one output list clear it between stages, as the builders
 * add to its end.
 */
#include "roads/Streets.h"

#include <gtest/gtest.h>

#include <cmath>

#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using streets::Plan;

namespace {

// Sums each triangle's area seen from above, ignoring height. The absolute value is taken per
// triangle, so opposite windings cannot cancel and an overlap counts twice.
float planArea(const std::vector<mesh::Vertex> &v) {
    double a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const Plan p0 {v[i].position.x, v[i].position.z}, p1 {v[i + 1].position.x, v[i + 1].position.z},
            p2 {v[i + 2].position.x, v[i + 2].position.z};
        a += std::fabs(terrain::road_lines::cross2(p1 - p0, p2 - p0)) * 0.5;
    }
    return float(a);
}

// Shoelace sum over the closed outline. The absolute value comes last, so either winding gives the
// same area, and an empty polygon gives 0.
float polygonArea(const std::vector<Plan> &p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += terrain::road_lines::cross2(p[i], p[(i + 1) % p.size()]);
    return std::fabs(a) * 0.5f;
}

} // namespace

TEST(StreetDraping, CornerCuttingKeepsTheEndsAndDoublesThePoints) {
    const Plan a {0, 0}, b {4, 0}, c {4, 8};
    const std::vector<Plan> once = streets::soften({a, b, c}, 1);
    ASSERT_EQ(once.size(), 4u);
    EXPECT_EQ(once[0], a);
    // The corner (4, 0) gives way to (3, 0) and (4, 2), a quarter of the way along each
    // neighbouring leg.
    EXPECT_EQ(once[1], (a * 0.25f + b * 0.75f));
    EXPECT_EQ(once[2], (b * 0.75f + c * 0.25f));
    EXPECT_EQ(once[3], c);
    // Three passes: 3 → 4 → 6 → 10 points.
    const std::vector<Plan> three = streets::soften({a, b, c});
    EXPECT_EQ(three.size(), 10u);
    EXPECT_EQ(three.front(), a);
    EXPECT_EQ(three.back(), c);
    // A pass turns n points into 2(n - 1), so a straight two-point line keeps its two points
    // however many passes run.
    EXPECT_EQ(streets::soften({a, b}).size(), 2u);
    EXPECT_TRUE(streets::soften({}).empty());
}

TEST(StreetDraping, ClippingKeepsThePartInsideTheTriangleWhateverItsWinding) {
    const std::vector<Plan> square {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        std::array<Plan, 3> triangle;
        float area;
    };
    const std::vector<Case> cases = {
        {{Plan {0, 0}, {4, 0}, {0, 4}}, 4.0f}, // holds the square whole
        {{Plan {0, 0}, {0, 4}, {4, 0}}, 4.0f}, // the same, the other way round
        {{Plan {0, 0}, {2, 0}, {0, 2}}, 2.0f}, // half of it
        {{Plan {1, 0}, {3, 0}, {1, 2}}, 1.5f}, // a corner cut off
        {{Plan {5, 5}, {7, 5}, {5, 7}}, 0.0f}, // apart
    };
    for (const Case &c : cases) {
        const std::vector<Plan> piece = streets::clip(square, c.triangle);
        EXPECT_NEAR(polygonArea(piece), c.area, 1e-5f);
        // A leftover point or edge would also have zero area, so emptiness needs its own check.
        if (c.area == 0) {
            EXPECT_TRUE(piece.empty());
        }
    }
}

TEST(StreetDraping, AQuadLiesOnTheGroundTriangles) {
    auto t = test_ground::TestGround::plane(2, 2, 0, 0, [](float x, float z) { return 0.1f * x - 0.05f * z; });
    std::vector<mesh::Vertex> out;
    streets::drape({Plan {50, 50}, {80, 52}, {78, 70}, {49, 66}}, t->grid, {1, 0, 0}, out, 0.25f, 0);
    ASSERT_FALSE(out.empty());
    // The quad covers 506 square metres across several 9 m cells; matching that in plan shows the
    // pieces neither leave gaps nor overlap noticeably.
    EXPECT_NEAR(planArea(out), polygonArea({{50, 50}, {80, 52}, {78, 70}, {49, 66}}), 0.05f);
    for (const mesh::Vertex &v : out) {
        EXPECT_NEAR(v.position.y, 0.1f * v.position.x - 0.05f * v.position.z + 0.07f, 1e-3f);
        EXPECT_EQ(v.extra.y, 0.25f);
        EXPECT_EQ(v.extra.z, 0.05f);
        EXPECT_GT(v.normal.y, 0);
    }
    // Wholly off the grid, or over ground whose corners are all outside the built band: nothing.
    out.clear();
    streets::drape({Plan {-500, -500}, {-480, -500}, {-480, -480}, {-500, -480}}, t->grid, {1, 0, 0}, out, 0, 0);
    EXPECT_TRUE(out.empty());
    // The quad is the one drawn above, so the changed margin alone accounts for the empty result.
    for (auto &v : t->grid.vertices) v.margin = -1;
    streets::drape({Plan {50, 50}, {80, 52}, {78, 70}, {49, 66}}, t->grid, {1, 0, 0}, out, 0, 0);
    EXPECT_TRUE(out.empty());
}

TEST(StreetDraping, RibbonWidthsFollowTheSurfaceKind) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->straightRoute(0, 640, 20, 0); // far from the street below
    const look::Look look = look::Look::builtIn(false);
    struct Case {
        uint8_t kind;
        float width, drawn;
        look::Key colour;
    };
    // The two gravel rows belong together: 5 m is narrowed to 3 m, while 2 m is left as it is.
    for (const Case &c : std::vector<Case> {{1, 5, 3, look::Key::gravel}, {2, 5, 5, look::Key::footpath}, {1, 2, 2, look::Key::gravel}}) {
        scenery::Street s;
        s.kind = c.kind;
        s.width = c.width;
        s.points = {{100, 200}, {200, 200}};
        std::vector<mesh::Vertex> out;
        streets::ribbon(s, t->ground(), look, {0, 0}, out);
        ASSERT_FALSE(out.empty());
        float zmin = 1e9f, zmax = -1e9f;
        // The street runs along x, so the spread in z is the drawn width.
        for (const mesh::Vertex &v : out) zmin = std::min(zmin, v.position.z), zmax = std::max(zmax, v.position.z);
        EXPECT_NEAR(zmax - zmin, c.drawn, 1e-3f);
        EXPECT_EQ(out[0].color, look.color(c.colour).lin());
        EXPECT_NEAR(planArea(out), 100 * c.drawn, 0.1f);
    }
}

TEST(StreetDraping, AFootpathAlongTheRouteIsCutThereWithItsShortStubs) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->straightRoute(100, 200, 100, 0);
    scenery::Street s;
    s.kind = 2;
    s.width = 2;
    // 6 m beside the route from x = 80 to 230, then 60 m away south.
    s.points = {{80, 106}, {230, 106}, {230, 180}};
    std::vector<mesh::Vertex> out;
    streets::ribbon(s, t->ground(), look::Look::builtIn(false), {0, 0}, out);
    // Beside the route nothing is drawn; the short stub before it (x 80 to about 94) goes as well,
    // and the stretch where the softened corner bends away stays.
    bool bent = false;
    // Softening cuts the corner early: its first pass already replaces (230, 106) with (192.5,
    // 106) and (230, 124.5). The path therefore leaves the route's side well before x = 230.
    // Between x = 185 and 190 either outcome is accepted.
    for (const mesh::Vertex &v : out) {
        EXPECT_FALSE(v.position.z < 115 && v.position.x < 185) << v.position.x << "," << v.position.z;
        bent = bent || (v.position.z < 115 && v.position.x > 190);
    }
    EXPECT_TRUE(bent);
    EXPECT_FALSE(out.empty());
}

TEST(StreetDraping, AnEndShortOfTheRoadIsCappedTo3_85Metres) {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->straightRoute(0, 640, 100, 0);
    const terrain::road_lines::RoadLines &lines = t->lines;
    std::vector<mesh::Vertex> out;
    // Edge points 5 m north of the road line, heading south straight at it: capped to 3.85 m.
    streets::cap({150, 95}, {152, 95}, t->ground(), {1, 1, 1}, out, {0, 1}, 0, 0);
    ASSERT_FALSE(out.empty());
    float zmax = -1e9f;
    for (const mesh::Vertex &v : out) zmax = std::max(zmax, v.position.z);
    // The road line is at z = 100, so the cap should stop at z = 96.15, adding 1.15 m to the
    // ribbon.
    EXPECT_NEAR(lines.nearestOf(150, zmax, true)->distance, 3.85f, 1e-3f);
    // 10 m away no probe up to 6 m comes within 3.85 m; already within 3.85 m there is no cap.
    out.clear();
    // From z = 90 the farthest probe reaches z = 96, still 4 m away; z = 97 starts only 3 m away.
    // One emptiness check covers both calls.
    streets::cap({150, 90}, {152, 90}, t->ground(), {1, 1, 1}, out, {0, 1}, 0, 0);
    streets::cap({150, 97}, {152, 97}, t->ground(), {1, 1, 1}, out, {0, 1}, 0, 0);
    EXPECT_TRUE(out.empty());
}

TEST(StreetDraping, ConformingReCutsOnlyTrianglesTheGroundPierces) {
    auto t = test_ground::TestGround::plane(2, 2, 0, 0, [](float x, float) { return 0.1f * (x - 100); });
    auto vertex = [](float x, float y, float z) {
        return mesh::Vertex {{x, y, z}, {0, 1, 0}, {0.5f, 0, 0}, {2, 0.9f, 12, 0}};
    };
    std::vector<mesh::Vertex> out;
    // High above the ground: appended unchanged.
    const std::array<mesh::Vertex, 3> high {vertex(90, 10, 90), vertex(110, 10, 90), vertex(100, 10, 110)};
    streets::conform(high, t->grid, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].position, high[1].position);
    // At height 0 from x = 90 to 110, the ground (−1 .. +1) pierces its eastern half.
    out.clear();
    const std::array<mesh::Vertex, 3> low {vertex(90, 0, 90), vertex(110, 0, 90), vertex(100, 0, 110)};
    streets::conform(low, t->grid, out);
    ASSERT_GT(out.size(), 3u);
    // Base 20 m and depth 20 m give 200 square metres, which re-cutting must preserve.
    EXPECT_NEAR(planArea(out), 200, 0.05f);
    for (const mesh::Vertex &v : out) {
        const float ground = 0.1f * (v.position.x - 100);
        // The surface follows whichever is higher, the flat road or the ground plus 0.08 m. They
        // meet at x = 99.2: at x = 90 the road stays at 0, at x = 110 it rises to 1.08.
        EXPECT_NEAR(v.position.y, std::max(0.0f, ground + 0.08f), 1e-3f);
        EXPECT_EQ(v.extra.x, 2);
        // All three corners carry 12, so blended values must give 12 too, apart from rounding.
        EXPECT_NEAR(v.extra.z, 12, 1e-4f);
    }
    // A degenerate triangle goes through unchanged.
    out.clear();
    // All three points share z = 90, so the triangle has no area in plan to cut.
    streets::conform({vertex(90, 0, 90), vertex(95, 0, 90), vertex(100, 0, 90)}, t->grid, out);
    EXPECT_EQ(out.size(), 3u);
}
