/*
 * Checks the band on both sides of the limits, for NaN, and the numbers of the first and last
 * band.
 */
#include "ride/courses/RouteGradeBand.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(RouteGradeBandTest, ClassesByPercent)
{
    struct Case {
        double grade;
        RouteGradeBand band;
    };
    // A limit belongs to the band above it: -0.03 is -3 %, which is not below -3, so it is flat,
    // while -0.0301 is a descent.
    const Case cases[] = {
        {-0.0301, RouteGradeBand::descent},
        {-0.03, RouteGradeBand::flat},
        {0.0099, RouteGradeBand::flat},
        {0.01, RouteGradeBand::gentle},
        {0.0399, RouteGradeBand::gentle},
        {0.04, RouteGradeBand::moderate},
        {0.07, RouteGradeBand::steep},
        {0.0999, RouteGradeBand::steep},
        {0.10, RouteGradeBand::wall},
        {-0.25, RouteGradeBand::descent},
        {std::numeric_limits<double>::quiet_NaN(), RouteGradeBand::wall},
    };
    for (const Case& c : cases)
        EXPECT_EQ(routeGradeBand(c.grade), c.band) << c.grade;
    EXPECT_EQ(static_cast<int>(allRouteGradeBands.front()), 0);
    EXPECT_EQ(static_cast<int>(allRouteGradeBands.back()), 5);
}

} // namespace
} // namespace tarvik
