/*
 * Moves the rider along one fixed grade, working out slope, weight and mass once before the
 * sub-steps and storing speed and distance only after the last.
 */
#include "ride/engine/RidePhysics.h"

namespace tarvik {

double RidePhysics::advance(double powerWatts, double dt, double grade)
{
    if (!(dt > 0.0) || !std::isfinite(dt))
        return 0.0;
    const double power = usablePower(powerWatts);
    const double slope = std::atan(grade);
    const double sinSlope = std::sin(slope);
    const double cosSlope = std::cos(slope);
    const double weight = weightForce();
    const double mass = effectiveMass();
    const double start = distanceMeters;
    double v = speedMPS;
    double distance = distanceMeters;
    double remaining = dt;
    for (;;) {
        const double h = std::min(remaining, subStep);
        v = v + h * acceleration(model, power, v, sinSlope, cosSlope, weight, mass);
        // Written as a negated test so that NaN, from a grade that is not a number, also becomes 0
        // before it reaches the distance.
        if (!(v >= 0.0))
            v = 0.0;
        distance = distance + h * v;
        remaining -= h;
        if (remaining <= spanTolerance)
            break;
    }
    speedMPS = v;
    distanceMeters = distance;
    return distance - start;
}

} // namespace tarvik
