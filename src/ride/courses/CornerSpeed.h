#pragma once

#include <vector>

namespace tarvik {

struct Route;

// A speed limit for every course point, from how tightly the road bends in the horizontal plane,
// with a look-ahead of about 30 m and a braking envelope so a rider slows before a bend rather
// than in it. Straight road gets the ceiling. Built once per ride; limitMPS is constant time.
struct CornerSpeed {
    static constexpr double ceilingMPS = 40;

    bool loop = false;
    double lengthMeters = 0;
    std::vector<double> limits; // m/s, one per course point, the points evenly spaced over the lap

    CornerSpeed() = default;
    explicit CornerSpeed(const Route& route);

    // The limit at a course distance, interpolated between neighbouring points; the ceiling for
    // fewer than two limits or no positive length. A loop folds the distance into one lap.
    double limitMPS(double atDistance) const;

    bool operator==(const CornerSpeed&) const = default;
};

} // namespace tarvik
