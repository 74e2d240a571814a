/*
 * Checks the blend grid's size and weights, the sampling between its nodes, the corrected heights,
 * and how the near ground's rim bends onto them. Most tests lay a straight route over a far ground
 * that is a plain ramp, so the expected heights follow from a few sums by hand.
 */
#include "terrain/far/FarHeights.h"
#include "terrain/far/RimBlend.h"
#include "terrain/far/TestFarField.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;
using namespace vw::terrain::far;
using vw::terrain::far::test_fields::farFieldOf;

namespace far_heights_test {

// Far ground rising 1 m per 10 m eastwards from 50 m.
float ramp(uint32_t c, uint32_t) { return 50.0f + 3.0f * float(c); }

// Points run along z = 0 from x = 0, with the height changing by dy a point.
std::vector<Vec3> line(size_t n, float step, float y0, float dy) {
    std::vector<Vec3> p;
    for (size_t i = 0; i < n; ++i) p.push_back({step * float(i), y0 + dy * float(i), 0});
    return p;
}

TEST(FarHeights, BlendGridCoversTheFarField) {
    const auto f = farFieldOf(301, 201, 30, -4500, -3000, ramp);
    const Heights h = Heights::blend(line(5, 10, 0, 0), f->field, 1);
    EXPECT_EQ(h.cols, 61u); // ceil(9000 / 150) + 1
    EXPECT_EQ(h.rows, 41u); // ceil(6000 / 150) + 1
    EXPECT_EQ(h.origin[0], -4500.0f);
    EXPECT_EQ(h.origin[1], -3000.0f);
    EXPECT_EQ(h.routeHeights.size(), 61u * 41u);
    EXPECT_EQ(h.groundHeights.size(), 61u * 41u);
}

TEST(FarHeights, AShortRouteGivesOneSampleEverywhere) {
    const auto f = farFieldOf(21, 21, 30, -300, -300, ramp);
    // Ten points: only point 0 is sampled, so both lists are constant.
    const Heights h = Heights::blend(line(10, 10, 12, 1), f->field, 1);
    // The weighted mean of a single sample is that sample whatever its weight, up to rounding, so
    // distance from the route drops out.
    const float g = f->field.ground(0, 0);
    for (size_t i = 0; i < h.routeHeights.size(); ++i) {
        ASSERT_FLOAT_EQ(h.routeHeights[i], 12.0f);
        ASSERT_FLOAT_EQ(h.groundHeights[i], g);
    }
}

TEST(FarHeights, EveryTenthPointWeightedByInverseSquaredDistance) {
    const auto f = farFieldOf(21, 21, 30, -300, -300, ramp);
    const std::vector<Vec3> route = line(25, 12, 100, 2);
    const Heights h = Heights::blend(route, f->field, 1);
    // Samples 0, 10 and 20 only.
    const size_t node = 3 * h.cols + 1;
    // The node in column 1 and row 3, hence 150 m and 450 m from the grid's origin.
    const float nx = h.origin[0] + 150, nz = h.origin[1] + 450;
    double sw = 0, sy = 0, sg = 0;
    // These points stand at x = 0, 120 and 240 with heights 100, 120 and 140.
    for (size_t i : {0u, 10u, 20u}) {
        const float dx = route[i].x - nx, dz = route[i].z - nz;
        const float q = dx * dx + dz * dz + 22500.0f;
        const double w = 1.0 / (double(q) * q);
        sw += w, sy += w * route[i].y, sg += w * f->field.ground(route[i].x, route[i].z);
    }
    // Exact equality holds only while this loop sums in the same order and precision as blend: q
    // in float, weights and sums in double.
    EXPECT_EQ(h.routeHeights[node], float(sy / sw));
    EXPECT_EQ(h.groundHeights[node], float(sg / sw));
}

TEST(FarHeights, BlendedSamplesBilinearlyAndClampsAtTheEdge) {
    Heights h;
    h.cols = 3, h.rows = 2;
    h.origin = {100, 200};
    // Row-major: 1, 2, 4 along z = 200 and 10, 20, 40 along z = 350. The second check takes the
    // mean of 1, 2, 10 and 20, which is 8.25.
    const std::vector<float> v {1, 2, 4, 10, 20, 40};
    EXPECT_FLOAT_EQ(h.blended(v, 250, 200), 2);     // exactly at node (1, 0)
    EXPECT_FLOAT_EQ(h.blended(v, 175, 275), 8.25f); // middle of the first cell
    // Past the last column: 99.9 % of it and 0.1 % of the one before.
    EXPECT_NEAR(h.blended(v, 1e6f, 200), 0.999f * 4 + 0.001f * 2, 1e-5f);
    EXPECT_FLOAT_EQ(h.blended(v, -1e6f, -1e6f), 1);
}

TEST(FarHeights, CorrectedHeightFollowsTheRouteNearAndTheReliefFar) {
    const auto f = farFieldOf(21, 21, 30, -300, -300, ramp);
    const Heights h = Heights::blend(line(5, 10, 7, 0), f->field, 2.0f);
    // One sample: A = 7 and B = the ground under point 0 everywhere.
    const float b = f->field.ground(0, 0);
    for (float x : {0.0f, 120.0f, -250.0f}) {
        const float g = f->field.ground(x, 30);
        // At x = 120 the ramp is 12 m above point 0, so the corrected height is 12 × 2 + 7 + 0.2 =
        // 31.2.
        EXPECT_NEAR(h.corrected(x, 30), (g - b) * 2 + 7 + 0.2f, 1e-4f) << x;
    }
}

TEST(FarHeights, TheRimBendsOntoTheFarLandAwayFromTheRoad) {
    const auto f = farFieldOf(21, 21, 30, -300, -300, ramp);
    const Heights h = Heights::blend(line(5, 10, 7, 0), f->field, 1);
    grid::Grid g;
    // One tile of 24 × 24 vertices, hence the 576 below; the cases use the first four.
    g.tiles = heightfield::Tiles::numbered({1}, 24, 24);
    g.vertices.resize(576);
    struct Case {
        float margin, routeDistance;
        bool far; // takes the far height
        bool kept;
    } cases[] = {
        {120, 60, false, true},    // deep inside the near ground
        {20, 60, true, false},     // at the rim, away from the road
        {20, 15, false, true},     // at the rim but by the road
        {60, 32.5f, false, false}, // part way
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        grid::GridVertex &v = g.vertices[i];
        // Margin and route distance are set by hand and need not match the vertex's position. At
        // these places the far land stands between −12.8 and −0.8 m, above the starting −30, so a
        // partial blend must raise the vertex.
        v.x = -200 + 40 * float(i), v.z = 100, v.y = -30;
        v.margin = cases[i].margin, v.routeDistance = cases[i].routeDistance;
    }
    rimBlend(g, h);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const grid::GridVertex &v = g.vertices[i];
        const float target = h.corrected(v.x, v.z);
        if (cases[i].kept) {
            // Exact on purpose: a kept vertex must not move even by a rounding step.
            EXPECT_EQ(v.y, -30.0f) << i;
        }
        if (cases[i].far) {
            EXPECT_NEAR(v.y, target, 1e-4f) << i;
        }
        // The remaining case must land strictly between its old height and the far land's.
        if (!cases[i].kept && !cases[i].far) {
            EXPECT_GT(v.y, -30.0f) << i;
            EXPECT_LT(v.y, target) << i;
        }
    }
}

} // namespace far_heights_test
