/*
 * Checks kept, build and mouths on small synthetic grounds with one straight route. Most tests use
 * a hand-made piece without ends or profile heights, so ribbon, kerb and verge can be worked out
 * by hand; the angled junction goes through planStreet instead. Ribbon vertices are recognised by
 * 2 in extra.x, kerbs and verges by their colours.
 */
#include "roads/StreetRoads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "roads/TestGround.h"

using namespace vw;
using namespace vw::roads;
using street_roads::Plan;

namespace {

const Vec3 kCurb {0.5f, 0.5f, 0.5f}, kVerge {0.1f, 0.3f, 0.1f};

std::unique_ptr<test_ground::TestGround> flatRoad() {
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float, float) { return 0.0f; });
    t->straightRoute(0, 640, 300, 0);
    return t;
}

// A piece along x at z = 100 from x = 100, points 2 m apart, no ends.
street_roads::Piece straightPiece(size_t n, float half) {
    street_roads::Piece p;
    for (size_t i = 0; i < n; ++i) p.points.push_back({100 + 2.0f * float(i), 100});
    p.halfWidths.assign(n, half);
    // Unset sides make build rest the ribbon 0.08 m above the ground.
    p.profile.sides.assign(n, std::nullopt);
    p.profile.nearJunction.assign(n, false);
    return p;
}

} // namespace

TEST(StreetRoads, EdgeLinesOnlyOnStreetsAtLeast4_9MetresWide) {
    auto t = flatRoad();
    for (auto [width, lined] : std::vector<std::pair<float, bool>> {{5, true}, {4.9f, true}, {4.8f, false}}) {
        std::vector<mesh::Vertex> out;
        street_roads::build(straightPiece(10, width / 2), t->ground(), kCurb, kVerge, false, width, out);
        std::set<float> us;
        // Only ribbon vertices count here, and rounding to three decimals merges values that
        // differ by float noise.
        for (const mesh::Vertex &v : out)
            if (v.extra.x == 2) us.insert(std::round(v.extra.y * 1000) / 1000);
        EXPECT_EQ(us, lined ? (std::set<float> {-0.9f, 0, 0.9f}) : (std::set<float> {0.5f})) << width;
    }
}

// The vertex count holds because the ribbon already lies at the height conform asks for on flat
// ground, so no triangle is split. Ten points 2 m apart span 18 m, which takes the along
// coordinate from 10 to 28.
TEST(StreetRoads, TheRibbonFollowsTheGroundAndItsAlongCoordinateStartsAt10) {
    auto t = flatRoad();
    std::vector<mesh::Vertex> out;
    street_roads::build(straightPiece(10, 2.5f), t->ground(), kCurb, kVerge, false, 5, out);
    // 9 spans: 4 ribbon triangles, 2 kerb and 2 verge quads each.
    ASSERT_EQ(out.size(), 9u * (12 + 24));
    float smin = 1e9f, smax = -1e9f;
    for (const mesh::Vertex &v : out) {
        if (v.extra.x != 2) continue;
        EXPECT_NEAR(v.position.y, 0.08f, 1e-6f);
        smin = std::min(smin, v.extra.z), smax = std::max(smax, v.extra.z);
    }
    EXPECT_EQ(smin, 10);
    EXPECT_NEAR(smax, 28, 1e-4f);
}

// The edge at 1.12 puts the kerb foot at 1.00, so the verge reaches 1.00 * 1.6 + 0.14 = 1.74 m
// beyond the 2.5 m half width.
TEST(StreetRoads, WhereTheGroundFallsAMetreBelowTheKerbTheVergeReaches1_74Metres) {
    auto t = flatRoad();
    street_roads::Piece p = straightPiece(3, 2.5f);
    p.profile.sides.assign(3, std::array<float, 3> {1.12f, 1.12f, 1.12f});
    std::vector<mesh::Vertex> out;
    street_roads::build(p, t->ground(), kCurb, kVerge, false, 5, out);
    size_t verges = 0;
    for (const mesh::Vertex &v : out) {
        // The upper verge vertices lie at 1.00; the height test leaves those at the foot, sunk to
        // -0.04.
        if (v.color != kVerge || v.position.y > 0) continue;
        ++verges;
        EXPECT_NEAR(std::fabs(v.position.z - 100), 2.5f + 1.74f, 1e-4f);
        EXPECT_NEAR(v.position.y, -0.04f, 1e-6f);
    }
    // Without this the test would pass if the filter above matched nothing.
    EXPECT_GT(verges, 0u);
}

TEST(StreetRoads, DenseCoursesThinOddPointsFarFromTheRoad) {
    auto t = flatRoad();
    struct Case {
        float z, groundDistance;
        bool oddKept;
    };
    const std::vector<Case> cases = {
        {100, 50, false}, // nothing listed near, the ground says 50
        {280, 50, true},  // 20 m from a listed route segment
        {100, 10, true},  // the ground says 10, which counts as 24
    };
    for (const Case &c : cases) {
        // Overwrites the distance on the whole grid, so the case's value is found wherever the
        // piece lies.
        for (auto &v : t->grid.vertices) v.routeDistance = c.groundDistance;
        street_roads::Piece p = straightPiece(6, 2.5f);
        for (Plan &q : p.points) q.z = c.z;
        const std::vector<size_t> dense = street_roads::kept(p, t->ground(), true);
        // Of six points, 0, 2 and 4 are even and 5 is the last, so thinning can remove just 1 and
        // 3.
        EXPECT_EQ(dense, c.oddKept ? (std::vector<size_t> {0, 1, 2, 3, 4, 5}) : (std::vector<size_t> {0, 2, 4, 5})) << c.z;
        EXPECT_EQ(street_roads::kept(p, t->ground(), false).size(), 6u);
    }
}

TEST(StreetRoads, APieceEndingAtTheRouteIsFlatAndSquareThere) {
    // Ground and road both rise eastward 1 m per 100 m; the street comes in at an angle.
    auto t = test_ground::TestGround::plane(3, 3, 0, 0, [](float x, float) { return 0.01f * x; });
    t->straightRoute(0, 640, 300, 0);
    // The route gets the same rise as the ground, which gives the junction a grade and the last
    // section a cross slope.
    for (Vec3 &p : t->route.points) p.y = 0.01f * p.x;
    t->setRoute(t->route.points);
    scenery::Street s;
    s.points = {{270, 200}, {300, 299}};
    s.width = 5;
    const auto pieces = street_roads::planStreet(s, {0, 0}, t->ground());
    ASSERT_EQ(pieces.size(), 1u);
    const street_roads::Piece &piece = pieces[0];
    ASSERT_TRUE(piece.ends[1]);
    std::vector<mesh::Vertex> out;
    street_roads::build(piece, t->ground(), kCurb, kVerge, false, 5, out);
    // The last cross-section lies square to the approach, its centre on the line between its edges.
    const Plan M = piece.ends[1]->mouth, d = piece.ends[1]->approach, l {-d.z, d.x};
    const float w = piece.halfWidths.back();
    // Looks up a ribbon vertex by plan position to within a millimetre. The street is about 103 m
    // long and its along coordinate starts at 10, so the limit of 500 leaves the whole ribbon in.
    auto find = [&](Plan q) -> std::optional<Vec3> {
        for (const mesh::Vertex &v : out)
            if (v.extra.x == 2 && v.extra.z < 500 && length(Plan {v.position.x, v.position.z} - q) < 1e-3f) return v.position;
        return std::nullopt;
    };
    const auto left = find(M + l * w), centre = find(M), right = find(M - l * w);
    ASSERT_TRUE(left && centre && right);
    EXPECT_NEAR(centre->y, (left->y + right->y) / 2, 1e-5f);
    // Edges 5 m apart on a 1 in 100 rise differ by about 0.05 m. This shows that the centre check
    // above was made on a tilted section, not a level one.
    EXPECT_GT(std::fabs(left->y - right->y), 0.01f);
    // The mouths of the street are found without meshing them.
    const auto outlines = street_roads::mouths(s, t->ground(), {0, 0});
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_GE(outlines[0].size(), 22u);
}

TEST(StreetRoads, GroundMissingUnderACrossSectionBreaksRibbonKerbsAndVerges) {
    auto t = flatRoad();
    // No built ground between x = 115 and 135.
    for (auto &v : t->grid.vertices)
        if (v.x > 115 && v.x < 135) v.margin = -100;
    std::vector<mesh::Vertex> out;
    // Thirty points run from x = 100 to 158, so the piece has ground on both sides of the gap.
    street_roads::build(straightPiece(30, 2.5f), t->ground(), kCurb, kVerge, false, 5, out);
    ASSERT_FALSE(out.empty());
    size_t before = 0, after = 0;
    for (const mesh::Vertex &v : out) {
        // The range tested is narrower than the gap, which leaves room for where the ground gives
        // out between grid vertices.
        EXPECT_FALSE(v.position.x > 122 && v.position.x < 128) << v.position.x;
        before += v.position.x < 118;
        after += v.position.x > 132;
    }
    // The ribbon starts again beyond the gap.
    EXPECT_GT(before, 0u);
    EXPECT_GT(after, 0u);
}
