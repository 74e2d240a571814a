/*
 * Checks the bisection against an independent solution of the same balance, along with the weight
 * limits and the inputs that have no balance to solve. The reference repeats the formula and the
 * gravity constant of the estimator, so a change to the physics there has to be made here too.
 */
#include "ride/engine/VirtualSpeedEstimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tarvik;

namespace {

// The root of the steady-speed balance by Newton's method, far more precise than the bisection.
double steadySpeed(const VirtualSpeedEstimator& m, double power)
{
    const double delivered = m.drivetrainEfficiency * power;
    const double rolling = m.rollingResistance * (m.riderWeightKG + m.bikeWeightKG) * 9.80665;
    const double air = m.airDensity * 0.5 * m.dragArea;
    double v = 10.0;
    // Each step divides the power surplus by its slope. The curve bends upwards, so after the
    // first step the estimate comes down to the root from above.
    for (int i = 0; i < 100; ++i)
        v -= (rolling * v + air * v * v * v - delivered) / (rolling + 3.0 * air * v * v);
    return v;
}

} // namespace

TEST(VirtualSpeedEstimatorTest, BuildsTheRideModelWithTheWeightLimited)
{
    const struct {
        double given;
        double kept;
    } cases[] = {
        {72.5, 72.5},
        {20, 35},
        {35, 35},
        {250, 250},
        {300, 250},
        {std::numeric_limits<double>::quiet_NaN(), 75},
        {std::numeric_limits<double>::infinity(), 75},
    };
    // Infinity falls back to 75 instead of being limited to 250 like the finite 300.
    for (const auto& c : cases) {
        const VirtualSpeedEstimator model = VirtualSpeedEstimator::forRider(c.given);
        EXPECT_EQ(model.riderWeightKG, c.kept) << c.given;
        EXPECT_EQ(model.bikeWeightKG, 9.0);
        EXPECT_EQ(model.dragArea, 0.36);
        EXPECT_EQ(model.rollingResistance, 0.005);
        EXPECT_EQ(model.drivetrainEfficiency, 0.97);
        EXPECT_EQ(model.airDensity, 1.225);
    }
}

TEST(VirtualSpeedEstimatorTest, NoPowerNoSpeedAndNoPositivePowerStandsStill)
{
    const VirtualSpeedEstimator model = VirtualSpeedEstimator::forRider(75);
    // Tests for an absent value; the two lines after it expect a present value of zero.
    EXPECT_FALSE(model.speedKPH(std::nullopt));
    EXPECT_EQ(model.speedKPH(0), 0.0);
    EXPECT_EQ(model.speedKPH(-5), 0.0);
}

TEST(VirtualSpeedEstimatorTest, SteadySpeedIsTheRootOfTheBalanceWithinTheSearchPrecision)
{
    const VirtualSpeedEstimator model = VirtualSpeedEstimator::forRider(75);
    const double root = steadySpeed(model, 200);
    EXPECT_NEAR(root, 8.93, 0.01);
    // The tolerance is the width of the last search interval in km/h, twice the largest error its
    // midpoint can have before rounding.
    EXPECT_NEAR(*model.speedKPH(200), root * 3.6, 40.0 / std::ldexp(1.0, 48) * 3.6);
    EXPECT_NEAR(*model.speedKPH(200), 32.2, 0.05);

    for (int watts : {1, 50, 120, 250, 400, 1200}) {
        EXPECT_NEAR(*model.speedKPH(watts), steadySpeed(model, watts) * 3.6, 40.0 / std::ldexp(1.0, 48) * 3.6) << watts;
    }
}

TEST(VirtualSpeedEstimatorTest, AbsurdPowerStaysJustBelowTheSearchCeiling)
{
    // At 40 m/s this model needs only about 14,300 W, so every halving moves the lower bound up
    // and the result ends a hair below 144 km/h.
    const double speed = *VirtualSpeedEstimator::forRider(75).speedKPH(100000);
    EXPECT_LT(speed, 144.0);
    EXPECT_GT(speed, 143.999);
}
