/*
 * Tests the limb pieces for exact end points, worked positions and the number of random draws they
 * use. The wobble tests replay the generator on a copy of the state, so they check both the
 * geometry and that later draws by a caller would continue from the right place.
 */
#include "trees/TreeLimbs.h"

#include <gtest/gtest.h>

#include <cmath>

#include "trees/Xorshift.h"

using namespace vw;
using namespace vw::terrain;

TEST(Bezier, EndsAndMidpointsFollowTheCurve) {
    const Vec3 a {0, 0, 0}, c {1, 2, 0}, e {2, 0, 4};
    const auto one = tree_limbs::bezier(a, c, e, 1);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0], a);
    EXPECT_EQ(one[1], e);
    const auto two = tree_limbs::bezier(a, c, e, 2);
    ASSERT_EQ(two.size(), 3u);
    // At t = 0.5 the curve's weights are 1/4, 1/2 and 1/4.
    const Vec3 mid = (a + c * 2 + e) / 4;
    EXPECT_NEAR(two[1].x, mid.x, 1e-6f);
    EXPECT_NEAR(two[1].y, mid.y, 1e-6f);
    EXPECT_NEAR(two[1].z, mid.z, 1e-6f);
    // Collinear, evenly spaced control points give evenly spaced samples.
    const auto line = tree_limbs::bezier({0, 0, 0}, {0, 1, 0}, {0, 2, 0}, 8);
    ASSERT_EQ(line.size(), 9u);
    for (int i = 0; i <= 8; ++i) EXPECT_NEAR(line[i].y, 0.25f * i, 1e-6f);
}

TEST(Wobble, ShortLinesAreLeftAloneWithTheirState) {
    std::vector<Vec3> two {{0, 0, 0}, {0, 1, 0}};
    uint32_t state = 12345;
    tree_limbs::wobble(two, state, 1.0f);
    EXPECT_EQ(state, 12345u);
    EXPECT_EQ(two[1], (Vec3 {0, 1, 0}));
}

TEST(Wobble, MovesTheMiddlePointByTheWorkedAmount) {
    struct Case {
        Vec3 a, b, c;
        Vec3 s1, s2; // side vectors the bend must use
    };
    // A slanted line uses the reference (0, 1, 0); a vertical one (1, 0, 0); a closed one the
    // axis (0, 1, 0).
    const Vec3 slant = normalizeOr({1, 0, 1}, {});
    // The closed line starts and ends at the same point, so it has no direction of its own and
    // must fall back to the vertical axis, giving the same side vector as the vertical line.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, normalizeOr(cross(slant, {0, 1, 0}), {}), {}},
        {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, normalizeOr(cross({0, 1, 0}, {1, 0, 0}), {}), {}},
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}, normalizeOr(cross({0, 1, 0}, {1, 0, 0}), {}), {}},
    };
    for (const Case &k : cases) {
        const Vec3 axis = normalizeOr(k.c - k.a, {0, 1, 0});
        const Vec3 s2 = cross(axis, k.s1);
        std::vector<Vec3> pts {k.a, k.b, k.c};
        uint32_t state = 777, copy = 777;
        // Draws must be taken in the same order as in `wobble`: both phases first, then both
        // frequencies.
        const float p1 = 6.3f * draw(copy), p2 = 6.3f * draw(copy);
        const float f1 = 1 + 1.2f * draw(copy), f2 = 1 + 1.2f * draw(copy);
        tree_limbs::wobble(pts, state, 0.5f);
        EXPECT_EQ(state, copy);
        // The middle of three points has t = 0.5, so the angle is 3.1 * 0.5 = 1.55 times the
        // frequency and the fade factor is 1, which leaves the full amount of 0.5.
        const Vec3 want = k.b + (k.s1 * std::sin(p1 + 1.55f * f1) + s2 * std::sin(p2 + 1.55f * f2)) * 0.5f;
        EXPECT_NEAR(pts[1].x, want.x, 1e-5f);
        EXPECT_NEAR(pts[1].y, want.y, 1e-5f);
        EXPECT_NEAR(pts[1].z, want.z, 1e-5f);
        EXPECT_EQ(pts[0], k.a);
        EXPECT_EQ(pts[2], k.c);
    }
}

TEST(Wobble, ZeroAmountStillTakesFourDraws) {
    std::vector<Vec3> pts {{0, 0, 0}, {0.3f, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    const auto before = pts;
    uint32_t state = 99, copy = 99;
    // One draw is one generator step, so four bare steps must reach the same state.
    for (int i = 0; i < 4; ++i) xorshiftStep(copy);
    tree_limbs::wobble(pts, state, 0);
    EXPECT_EQ(state, copy);
    EXPECT_EQ(pts, before);
}

TEST(LimbOrder, NearerMassesFirstAndEqualDistancesKeepTheirOrder) {
    const std::vector<Vec3> centres {{3, 4, 0}, {0, 5, 0}, {0, 4, 0}, {0, 9, 1}};
    std::vector<uint32_t> order {3, 0, 1, 2};
    tree_limbs::sortByLimbOrder(order, centres);
    // The squared distances are 25, 25, 16 and 82: mass 2 comes first, 3 last, and 0 stays ahead
    // of 1 as in the input.
    EXPECT_EQ(order, (std::vector<uint32_t> {2, 0, 1, 3}));
    // With the tied masses given in reverse they must stay reversed, which a tie-break by index
    // would get wrong.
    std::vector<uint32_t> swapped {1, 0};
    tree_limbs::sortByLimbOrder(swapped, centres);
    EXPECT_EQ(swapped, (std::vector<uint32_t> {1, 0}));
}
