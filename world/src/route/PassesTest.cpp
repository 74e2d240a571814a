#include "route/Passes.h"

#include <gtest/gtest.h>

namespace vw::route::passes {
namespace {

// Out along x for `out` metres at height 0, across 4 m, back at height 2; points 2 m apart.
std::vector<Vec3> outAndBack(float out) {
    std::vector<Vec3> p;
    for (float x = 0; x <= out; x += 2) p.push_back({x, 0, 0});
    p.push_back({out, 1, 2});
    for (float x = out; x >= 0; x -= 2) p.push_back({x, 2, 4});
    return p;
}

} // namespace

TEST(RoutePasses, BothPassesOfAnOutAndBackTakeTheirMean) {
    auto p = outAndBack(400);
    apply(p, false);
    // Mid-way along the out leg and the way back: the mean of 0 and 2.
    EXPECT_NEAR(p[100].y, 1, 1e-5);
    EXPECT_NEAR(p[p.size() - 101].y, 1, 1e-5);
}

TEST(RoutePasses, ARoadThatNeverMeetsItselfOrOnlyCrossesIsUnchanged) {
    std::vector<Vec3> straight;
    for (int i = 0; i < 300; ++i) straight.push_back({float(2 * i), float(i % 7), 0});
    auto before = straight;
    apply(straight, false);
    for (size_t i = 0; i < straight.size(); ++i) EXPECT_EQ(straight[i].y, before[i].y) << i;
    // A figure of two straight legs crossing at right angles.
    std::vector<Vec3> cross;
    for (int i = -100; i <= 100; ++i) cross.push_back({float(2 * i), 0, 0});
    for (int i = 0; i < 60; ++i) cross.push_back({200.0f - 4 * i, 0, float(4 * i)}); // away and around
    for (int i = -100; i <= 100; ++i) cross.push_back({0, 5, float(2 * i)});
    auto crossed = cross;
    apply(crossed, false);
    EXPECT_EQ(crossed[100].y, 0);
}

TEST(RoutePasses, TheCorrectionFadesOverSeventyFivePoints) {
    // Marked points 0..9 carry +1; propagation forward only on an open route.
    const size_t n = 200;
    std::vector<float> A(n, 0), B(n, 0);
    for (size_t k = 0; k < 10; ++k) A[k] = 1, B[k] = 1;
    std::vector<size_t> order(n);
    for (size_t k = 0; k < n; ++k) order[k] = k;
    auto F = merge(n, A, B, order);
    EXPECT_EQ(F[9].steps, 0);
    EXPECT_EQ(F[10].steps, 1);
    EXPECT_EQ(F[84].steps, 75);
    EXPECT_FLOAT_EQ(F[84].value, 1);
    std::vector<size_t> back(order.rbegin(), order.rend());
    auto R = merge(n, A, B, back);
    EXPECT_EQ(R[50].steps, std::numeric_limits<float>::max()); // nothing marked after it
}

} // namespace vw::route::passes
