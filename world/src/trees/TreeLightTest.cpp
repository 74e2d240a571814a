/*
 * Checks `depth` and `Light` against values worked out by hand. Most cases use balls and a sun
 * straight overhead, so that absorbing lengths can be read off as plain vertical distances.
 * Expected values for `inMass` are built from the light's own stored probes, which separates the
 * blending and darkening from the probe computation; other tests look at the probes themselves.
 */
#include "trees/TreeLight.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain::tree_light;

namespace {

// Equal axes make the bounding radius exact, so the early exits in `depth` cut nothing off.
Shade ball(Vec3 c, float r, float density) { return {c, {1 / r, 1 / r, 1 / r}, density, r}; }
const Vec3 kUp {0, 1, 0};

} // namespace

TEST(TreeLight, WithoutShadesSkyIsOneAndSunTheFactor) {
    const Light day = Light::make({}, {}, false, normalizeOr({0.3f, 0.8f, 0.2f}, kUp), 0.7f);
    EXPECT_FLOAT_EQ(day.at({1, 2, 3}).first, 0.7f);
    EXPECT_FLOAT_EQ(day.at({1, 2, 3}).second, 1.0f);
    const Light night = Light::make({}, {}, false, {0, -1, 0}, 0.7f);
    EXPECT_EQ(night.at({1, 2, 3}).first, 0.0f);
    EXPECT_FLOAT_EQ(night.at({1, 2, 3}).second, 1.0f);
}

TEST(TreeLight, SkyWeightsAddUpAndDirectionsAreUnit) {
    const Light l = Light::make({ball({1, 5, 2}, 1, 1)}, {}, false, kUp, 1);
    float w = 0;
    for (const auto &s : l.sky()) {
        w += s.weight;
        EXPECT_NEAR(length(s.direction), 1.0f, 1e-6f);
    }
    EXPECT_NEAR(w, 1.0f, 1e-6f);
}

TEST(TreeLightDepth, OnlyThePartInFrontOfThePointCounts) {
    const Shade s = ball({0, 0, 0}, 1, 1);
    struct Case {
        Vec3 p;
        float depth;
    };
    const Case cases[] = {
        {{0, -3, 0}, 2.0f}, // below: the whole diameter
        {{0, 0, 0}, 1.0f},  // inside at the centre: the upper half
        {{0, 3, 0}, 0.0f},  // above: behind the ray
        {{1, -5, 0}, 0.0f}, // tangent (D = 0)
        {{2, -5, 0}, 0.0f}, // outside the reach
    };
    for (const Case &c : cases) EXPECT_NEAR(depth(s, c.p, kUp), c.depth, 1e-5f) << c.p.x << "," << c.p.y;
}

TEST(TreeLight, SunBelowTheHorizonIsZeroEverywhere) {
    // A slightly negative y is enough: the sun term is gated on `sun.y > 0` when probes are made
    // and again when light is asked for.
    const Light l = Light::make({ball({0, 5, 0}, 2, 1)}, {}, true, normalizeOr({0.5f, -0.2f, 0}, kUp), 1);
    EXPECT_EQ(l.at({0, 0, 0}).first, 0.0f);
    EXPECT_EQ(l.inMass(0, {0, 5, 0}).first, 0.0f);
    for (const auto &p : l.probes()[0]) EXPECT_EQ(p.first, 0.0f);
}

TEST(TreeLight, InMassAtTheCentreUsesTheCentreProbeAndDarkensByTheWorkedAmount) {
    const Shade own {{0, 5, 0}, {1 / 2.0f, 1 / 1.0f, 1 / 1.5f}, 0.8f, 2};
    // The second ball goes in as another own mass, not as a neighbour. It spans x from 1.5 to 4.5,
    // so it dims the sky of mass 0 but not the vertical sun ray at its centre.
    const Light l = Light::make({own, ball({3, 5, 0}, 1.5f, 1)}, std::span<const Shade> {}, true, kUp, 0.9f);
    const Sample centre = l.inMass(0, {0, 5, 0});
    // 1 m of crown lies above the centre and the mean semi-axis is 1.5 m, giving exp(-0.4 * 2.5) =
    // exp(-1), about 0.37.
    const float darken = std::exp(-0.5f * 0.8f * (1.0f + (2.0f + 1.0f + 1.5f) / 3));
    EXPECT_NEAR(centre.second, l.probes()[0][0].second * darken, 1e-5f);
    // The sun straight down through the mass above the centre: 1 m of density 0.8.
    EXPECT_NEAR(centre.first, l.probes()[0][0].first * std::exp(-0.8f) * 0.9f, 1e-5f);
    // At the top the +y probe weighs 1 against 0.05 and nothing darkens.
    const Sample top = l.inMass(0, {0, 6, 0});
    const auto &pr = l.probes()[0];
    EXPECT_NEAR(top.second, (0.05f * pr[0].second + pr[3].second) / 1.05f, 1e-5f);
}

TEST(TreeLight, ProbesNeverCountTheirOwnMass) {
    const Light alone = Light::make({ball({0, 5, 0}, 1, 2)}, {}, true, kUp, 1);
    for (const auto &p : alone.probes()[0]) {
        EXPECT_FLOAT_EQ(p.first, 1.0f);
        EXPECT_FLOAT_EQ(p.second, 1.0f);
    }
    // Two masses in the same place each shade the other, so skipping must go by index and not by
    // position.
    const Light twins = Light::make({ball({0, 5, 0}, 1, 2), ball({0, 5, 0}, 1, 2)}, {}, true, kUp, 1);
    EXPECT_LT(twins.probes()[0][0].second, 1.0f);
    EXPECT_LT(twins.probes()[1][0].first, 1.0f);
    EXPECT_FLOAT_EQ(twins.probes()[0][0].second, twins.probes()[1][0].second);
}

TEST(TreeLight, NeighboursDarkenTheirShadowAndTheTurnFollowsTheFirstShade) {
    const Shade above = ball({0, 10, 0}, 2, 1.5f);
    const Light l = Light::make({}, std::span<const Shade>(&above, 1), false, kUp, 1);
    // The ray crosses the full 4 m diameter at density 1.5, leaving exp(-6). At x = 30 it passes
    // far outside the reach of 2.
    EXPECT_NEAR(l.at({0, 0, 0}).first, std::exp(-1.5f * 4), 1e-5f);
    EXPECT_FLOAT_EQ(l.at({30, 0, 0}).first, 1.0f);
    const Light a = Light::make({ball({4, 1, 7}, 1, 1)}, {}, false, kUp, 1);
    const Light b = Light::make({ball({4, 9, 7}, 3, 2), ball({50, 0, 0}, 1, 1)}, {}, false, kUp, 1);
    // Exact equality is meant: the turn uses just x and z of the first shade, so height, radius,
    // density and the extra shade must change nothing.
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a.sky()[k].direction, b.sky()[k].direction);
}
