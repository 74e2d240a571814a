/*
 * Computes a damped spring's position and speed in closed form and turns the motion into a Bézier
 * easing spline. value() and velocity() pick their formula by whether zeta is below, at or above
 * 1. settleDuration() supplies the time span that bezierSpline() then samples.
 */
#include "design/MotionCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

// The limits keep omega from dividing by zero and zeta positive, so the motion decays. A response
// of 0.3 gives an omega of about 20.9.
SpringCurve::SpringCurve(double response, double dampingFraction)
    : omega(2 * std::numbers::pi / std::max(response, 1e-3)), zeta(std::clamp(dampingFraction, 0.01, 10.0))
{
}

double SpringCurve::value(double t) const
{
    if (t <= 0)
        return 0;
    if (zeta < 1) {
        const double decay = zeta * omega;
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
    }
    // A case of its own, since root below would be 0 and so would the divisor r2 - r1.
    if (zeta == 1)
        return 1 - std::exp(-omega * t) * (1 + omega * t);
    const double root = omega * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * omega + root, r2 = -zeta * omega - root;
    return 1 - (r2 * std::exp(r1 * t) - r1 * std::exp(r2 * t)) / (r2 - r1);
}

double SpringCurve::velocity(double t) const
{
    if (t <= 0)
        return 0;
    if (zeta < 1) {
        const double decay = zeta * omega;
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        return std::exp(-decay * t) * (omega * omega / damped) * std::sin(damped * t);
    }
    if (zeta == 1)
        return omega * omega * t * std::exp(-omega * t);
    const double root = omega * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * omega + root, r2 = -zeta * omega - root;
    return -(r1 * r2 * std::exp(r1 * t) - r1 * r2 * std::exp(r2 * t)) / (r2 - r1);
}

double SpringCurve::settleDuration(double tolerance) const
{
    tolerance = std::clamp(tolerance, 1e-9, 0.5);
    if (zeta < 1) {
        const double decay = zeta * omega;
        const double damped = omega * std::sqrt(1 - zeta * zeta);
        // Solves for the decaying envelope, not the oscillation: |cos + k sin| is at most 1 + k,
        // with k = decay / damped. Response 0.3, damping 0.85 and tolerance 0.001 give ln(2614) /
        // 17.8, about 0.44 seconds.
        return std::log((1 + decay / damped) / tolerance) / decay;
    }
    // Over- and critically damped springs creep monotonically: find the crossing by bisection.
    double low = 0, high = 1;
    while (1 - value(high) > tolerance && high < 1e4)
        high *= 2;
    for (int i = 0; i < 60; ++i) {
        const double mid = (low + high) / 2;
        (1 - value(mid) > tolerance ? low : high) = mid;
    }
    return high;
}

std::vector<PathPoint> SpringCurve::bezierSpline(int segments, double tolerance) const
{
    segments = std::clamp(segments, 1, 256);
    const double total = settleDuration(tolerance);
    std::vector<PathPoint> points;
    points.reserve(static_cast<std::size_t>(segments) * 3);
    const double h = 1.0 / segments;
    for (int i = 0; i < segments; ++i) {
        const double u0 = i * h, u1 = (i + 1) * h;
        // The last part is pinned to position 1 and speed 0, because the spring itself may still
        // be up to the tolerance away.
        const double x0 = value(u0 * total), x1 = i == segments - 1 ? 1.0 : value(u1 * total);
        // Speeds in unit time; the Hermite tangents become the Bézier controls a third along.
        const double v0 = velocity(u0 * total) * total, v1 = i == segments - 1 ? 0.0 : velocity(u1 * total) * total;
        // Controls a third along in x make time run evenly with the Bézier parameter, and equal
        // speeds where two parts meet avoid a kink.
        points.push_back({u0 + h / 3, x0 + v0 * h / 3});
        points.push_back({u1 - h / 3, x1 - v1 * h / 3});
        points.push_back({u1, x1});
    }
    // Rounding in (i + 1) * h could leave the last x just off 1.
    points.back() = {1, 1};
    return points;
}

} // namespace tarvik
