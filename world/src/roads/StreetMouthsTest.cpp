/*
 * Checks the street mouth from its plan outline to its triangles, on flat ground with a straight
 * route along z = 300. The street ends are either built by hand, so that the gap between the road
 * tangents can be chosen freely, or planned by planStreet, so that planning and meshing are tested
 * together. Dashes are found in the mesh by their paint colour and then read by vertex position
 * within a quad. The last tests feed the polygon and quad helpers directly.
 */
#include "roads/StreetMouths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "roads/Splitter.h"
#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using street_mouths::Plan;

namespace {

std::unique_ptr<test_ground::TestGround> flatRoad() {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->straightRoute(0, 640, 300, 0);
    return t;
}

// The end of a street coming south onto the route along z = 300, its road tangents `c` apart,
// without a profile junction.
street_roads::Piece endWithChord(const test_ground::TestGround &t, float c) {
    // For an 11 m chord this is what planning gives: the mouth 6.8 m from the route line, 3 m
    // fillets, road tangents 3.8 m from the line. Other chords just shift both corners sideways,
    // so their street tangents no longer match the 2.5 m half width.
    street_roads::StreetEnd e;
    e.hit = *t.lines.nearestOf(300, 293.2f, true);
    e.normal = {0, -1};
    e.approach = {0, 1};
    e.mouth = {300, 293.2f};
    e.cornerA = {{300 - c / 2, 293.2f}, {300 - c / 2 + 3, 293.2f}, {300 - c / 2, 296.2f}};
    e.cornerB = {{300 + c / 2, 293.2f}, {300 + c / 2 - 3, 293.2f}, {300 + c / 2, 296.2f}};
    street_roads::Piece p;
    p.points = {{300, 260}, e.mouth};
    p.halfWidths = {2.5f, 2.5f};
    p.ends[1] = e;
    return p;
}

// Leaves `first` untouched when there is no paint. The callers index from it, which needs the
// painted vertices to lie in one unbroken stretch.
size_t paintVertices(const std::vector<mesh::Vertex> &v, size_t *first) {
    size_t n = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].color == splitter::kPaint) {
            if (n == 0) *first = i;
            ++n;
        }
    return n;
}

} // namespace

TEST(StreetMouths, OutlineAndDashesFollowTheChordBetweenTheRoadTangents) {
    auto t = flatRoad();
    struct Case {
        float chord;
        size_t outline, dashes;
        float firstDash; // metres from U1 to the first dash's start
    };
    // A chord of 4.6 m gives ⌈4.6 / 1.5⌉ + 21 = 25 outline points. Two 1 m dashes with a 1 m gap
    // take 3 m of it, and half of the remaining 1.6 m is the 0.8 m start. At 0.9 m no dash fits;
    // at 11 m six dashes and five gaps fill the chord exactly.
    const std::vector<Case> cases = {
        {6, 25, 3, 0.5f},
        {4.6f, 25, 2, 0.8f},
        {0.9f, 22, 0, 0},
        {1, 22, 1, 0},
        {11, 29, 6, 0},
    };
    for (const Case &c : cases) {
        const street_roads::Piece p = endWithChord(*t, c.chord);
        EXPECT_EQ(street_mouths::outline(*p.ends[1], t->ground(), 2.5f).size(), c.outline) << c.chord;
        std::vector<mesh::Vertex> out;
        street_mouths::mouth(p, street_mouths::Which::End, t->ground(), 5, {0.5f, 0.5f, 0.5f}, {0.1f, 0.3f, 0.1f}, out);
        size_t first = 0;
        const size_t paint = paintVertices(out, &first);
        EXPECT_EQ(paint, 6 * c.dashes) << c.chord;
        if (!c.dashes) continue;
        const float u1 = 300 - c.chord / 2;
        // A, B, C, A, C, D: A and B on the 3.04 m line, C and D on 3.192 m, 1 m long.
        EXPECT_NEAR(out[first].position.x - u1, c.firstDash, 1e-4f) << c.chord;
        EXPECT_NEAR(out[first + 1].position.x - out[first].position.x, 1, 1e-4f);
        EXPECT_NEAR(out[first].position.z, 300 - 3.04f, 1e-4f);
        EXPECT_NEAR(out[first + 5].position.z, 300 - 3.192f, 1e-4f);
        // B is the second of a quad's six vertices, so the last dash's B sits five before the end
        // of the paint. Where the first dash starts on one tangent, this one must end on the
        // other.
        const mesh::Vertex &lastB = out[first + paint - 5];
        if (c.firstDash == 0) {
            EXPECT_NEAR(lastB.position.x, 300 + c.chord / 2, 1e-4f);
        }
        EXPECT_NEAR(out[first].position.y, 0.25f + 0.04f + 0.006f, 1e-5f);
    }
}

TEST(StreetMouths, APerpendicularStreetMouthOnTheStraightRoute) {
    auto t = flatRoad();
    scenery::Street s;
    s.points = {{300, 200}, {300, 299}};
    s.width = 5;
    const auto pieces = street_roads::planStreet(s, {0, 0}, t->ground());
    ASSERT_EQ(pieces.size(), 1u);
    const street_roads::StreetEnd &e = *pieces[0].ends[1];
    EXPECT_NEAR(length(e.cornerA.roadTangent - e.cornerB.roadTangent), 11, 1e-4f);
    const std::vector<Plan> o = street_mouths::outline(e, t->ground(), 2.5f);
    // ⌈11 / 1.5⌉ + 21 = 29: one side of the mouth (0), a fillet (1 to 9), the inner line (10 to
    // 18), the other fillet (19 to 27) and the mouth's other side (28).
    ASSERT_EQ(o.size(), 29u);
    // The street-side tangent points stay; the road ends land on the 3.8 m edge.
    EXPECT_EQ(o[1], e.cornerA.streetTangent);
    EXPECT_EQ(o[27], e.cornerB.streetTangent);
    EXPECT_NEAR(o[9].z, 300 - 3.8f, 1e-4f);
    EXPECT_NEAR(o[19].z, 300 - 3.8f, 1e-4f);
    // The inner line lies 2.736 m from the route line, onto the road.
    for (size_t i = 10; i <= 18; ++i) EXPECT_NEAR(o[i].z, 300 - 2.736f, 1e-4f);
    EXPECT_NEAR(o[0].x - o[28].x, -5, 1e-4f);
    std::vector<mesh::Vertex> out;
    street_mouths::mouth(pieces[0], street_mouths::Which::End, t->ground(), 5, {0.5f, 0.5f, 0.5f}, {0.1f, 0.3f, 0.1f}, out);
    size_t first = 0;
    EXPECT_EQ(paintVertices(out, &first), 36u);
    // The dashes are 0.152 m wide.
    EXPECT_NEAR(out[first + 5].position.z - out[first].position.z, -0.152f, 1e-4f);
    // Nothing is below the ground, and the kerbs face up.
    for (const mesh::Vertex &v : out) {
        EXPECT_GE(v.position.y, -0.2f);
        EXPECT_GE(v.normal.y, 0);
    }
    // No start end: nothing more.
    const size_t before = out.size();
    street_mouths::mouth(pieces[0], street_mouths::Which::Start, t->ground(), 5, {}, {}, out);
    EXPECT_EQ(out.size(), before);
}

TEST(StreetMouths, TheHeightTakesTheRoadUpTo3_85MetresAndTheProfileBeyond) {
    auto t = flatRoad();
    scenery::Street s;
    s.points = {{300, 200}, {300, 299}};
    s.width = 5;
    const auto pieces = street_roads::planStreet(s, {0, 0}, t->ground());
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(street_mouths::heightAt(pieces[0], street_mouths::Which::End, t->ground(), {300, 300 - 3.84f}), 0.29f, 1e-6f);
    // The two samples lie 1 cm either side of the limit. This one must fall between the open
    // street's 0.08 m and the road's height.
    const float off = street_mouths::heightAt(pieces[0], street_mouths::Which::End, t->ground(), {300, 300 - 3.86f});
    EXPECT_GT(off, 0.08f);
    EXPECT_LT(off, 0.27f);
    // Without a profile junction the road height 0.25 holds off the road.
    const street_roads::Piece bare = endWithChord(*t, 11);
    EXPECT_NEAR(street_mouths::heightAt(bare, street_mouths::Which::End, t->ground(), {300, 290}), 0.25f, 1e-6f);
}

TEST(StreetMouths, EarClippingTakesConvexOutlinesEitherWay) {
    std::vector<Plan> hexagon;
    for (int i = 0; i < 6; ++i) hexagon.push_back({std::cos(1.0471976f * i), std::sin(1.0471976f * i)});
    EXPECT_EQ(street_mouths::triangulate(hexagon).size(), 4u);
    std::reverse(hexagon.begin(), hexagon.end());
    EXPECT_EQ(street_mouths::triangulate(hexagon).size(), 4u);
    // A concave outline: an L of 6 corners gives 4 triangles, none outside it.
    const std::vector<Plan> ell {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {0, 2}};
    const auto tris = street_mouths::triangulate(ell);
    ASSERT_EQ(tris.size(), 4u);
    // The L covers 3 + 1 = 4 m². Areas are summed without sign, so a triangle outside the outline
    // or lying over another would show as extra area.
    float area = 0;
    for (const auto &k : tris) area += std::fabs(terrain::road_lines::cross2(ell[k[1]] - ell[k[0]], ell[k[2]] - ell[k[0]])) / 2;
    EXPECT_NEAR(area, 4, 1e-5f);
}

// The first two quads wind in opposite directions and the third has no area to take a normal from;
// each must still give six vertices facing straight up.
TEST(StreetMouths, TheQuadStepAlwaysFacesUp) {
    std::vector<mesh::Vertex> out;
    street_mouths::quad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {1, 1, 1}, out, 0.3f, 0.2f);
    street_mouths::quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {1, 1, 1}, out, 0.3f, 0.2f);
    street_mouths::quad({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, out, 0.3f, 0.2f);
    ASSERT_EQ(out.size(), 18u);
    for (const mesh::Vertex &v : out) {
        EXPECT_EQ(v.normal.y, 1);
        EXPECT_EQ(v.extra.y, 0.3f);
        EXPECT_EQ(v.extra.z, 0.2f);
    }
}
