#pragma once

#include "ride/engine/VirtualSpeedEstimator.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

// A rider moved along a grade by pedal power: the force balance of the rider model integrated in
// explicit sub-steps of at most 0.1 s. The ride engine keeps two, the rider on the course and the
// shadow rider whose speed sets the trainer's resistance.
struct RidePhysics {
    VirtualSpeedEstimator model;
    double speedMPS = 0.0;
    double distanceMeters = 0.0;

    // Advances speed and distance over `dt` seconds on one grade (a fraction); gives the distance
    // covered. A span that is not a positive finite number changes nothing; a power that is not a
    // finite number of at least 0 counts as 0. No speed limit.
    double advance(double powerWatts, double dt, double grade);

    // The same step with the road read at every sub-step: `gradeAt(distance)` is the grade under
    // the rider and `speedCapAt(distance)` the highest speed allowed there, both at the distance
    // where the sub-step begins. The cap applies after the speed update, before a negative speed
    // becomes 0.
    template<class GradeAt, class SpeedCapAt>
    double advanceAlong(double powerWatts, double dt, GradeAt&& gradeAt, SpeedCapAt&& speedCapAt);

    // The acceleration of the force balance at speed `v` on a slope given by its sine and cosine;
    // `weightForce` is the weight of rider and bike in N, `mass` the effective mass in kg.
    static double acceleration(const VirtualSpeedEstimator& model, double powerWatts, double v, double sinSlope,
                               double cosSlope, double weightForce, double mass)
    {
        const double drive = powerWatts * model.drivetrainEfficiency / std::max(v, 0.5);
        const double rolling = weightForce * model.rollingResistance * cosSlope;
        const double gravity = weightForce * sinSlope;
        const double air = v * (model.airDensity * 0.5 * model.dragArea) * v;
        return (drive - rolling - gravity - air) / mass;
    }

    static constexpr double subStep = 0.1;
    // Left-over time up to this ends the span: ten sub-steps of 0.1 make one second, although
    // ten subtractions of 0.1 from 1.0 leave a trace in binary floating point.
    static constexpr double spanTolerance = 1e-9;

    friend bool operator==(const RidePhysics&, const RidePhysics&) = default;

private:
    static double usablePower(double powerWatts) { return std::isfinite(powerWatts) && powerWatts >= 0.0 ? powerWatts : 0.0; }
    double weightForce() const { return (model.riderWeightKG + model.bikeWeightKG) * 9.80665; }
    double effectiveMass() const { return model.riderWeightKG + model.bikeWeightKG + 1.0; }
};

template<class GradeAt, class SpeedCapAt>
double RidePhysics::advanceAlong(double powerWatts, double dt, GradeAt&& gradeAt, SpeedCapAt&& speedCapAt)
{
    if (!(dt > 0.0) || !std::isfinite(dt))
        return 0.0;
    const double power = usablePower(powerWatts);
    const double weight = weightForce();
    const double mass = effectiveMass();
    const double start = distanceMeters;
    double v = speedMPS;
    double distance = distanceMeters;
    double remaining = dt;
    for (;;) {
        const double h = std::min(remaining, subStep);
        const double slope = std::atan(gradeAt(distance));
        v = v + h * acceleration(model, power, v, std::sin(slope), std::cos(slope), weight, mass);
        v = std::min(v, speedCapAt(distance));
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
