/*
 * Tests the upper limits from low to high, so the first one above the percentage decides the band.
 */
#include "ride/courses/RouteGradeBand.h"

namespace tarvik {

RouteGradeBand routeGradeBand(double grade)
{
    const double percent = grade * 100;
    if (percent < -3)
        return RouteGradeBand::descent;
    if (percent < 1)
        return RouteGradeBand::flat;
    if (percent < 4)
        return RouteGradeBand::gentle;
    if (percent < 7)
        return RouteGradeBand::moderate;
    if (percent < 10)
        return RouteGradeBand::steep;
    // NaN also ends here, since it fails every comparison above.
    return RouteGradeBand::wall;
}

} // namespace tarvik
