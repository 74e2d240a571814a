/*
 * Finds the rider's phase in two passes over the climbs: being on one wins over approaching
 * another, and only then is the nearest foot ahead sought.
 */
#include "ride/courses/ClimbPhase.h"

#include "ride/courses/Route.h"

namespace tarvik {

ClimbPhase ClimbPhase::at(const std::vector<Climb>& climbs, const Route& route, const RoutePosition& position,
                          double lookahead)
{
    if (climbs.empty())
        return noClimb();
    const double p = position.lapDistanceMeters;
    for (const Climb& climb : climbs) {
        if (climb.startMeters <= p && p < climb.endMeters)
            return on(climb, p - climb.startMeters);
    }
    const Climb* nearest = nullptr;
    double nearestAhead = 0;
    for (const Climb& climb : climbs) {
        double ahead = climb.startMeters - p;
        // On a 1,000 m loop at 950, a foot at 100 gives -850, which wraps to 150 ahead.
        if (ahead < 0 && route.loop)
            ahead += route.lengthMeters;
        // The strict `<` keeps the first listed of equally near climbs.
        if (ahead > 0 && ahead <= lookahead && (!nearest || ahead < nearestAhead)) {
            nearest = &climb;
            nearestAhead = ahead;
        }
    }
    if (!nearest)
        return noClimb();
    return ClimbPhase::ahead(*nearest, nearestAhead);
}

} // namespace tarvik
