#pragma once

#include "design/VectorPath.h"

#include <array>
#include <vector>

namespace tarvik {

// The kit's animation curves as plain numbers, so every view animates alike.
struct MotionCurve {
    // Cubic Bézier easing control points (x1, y1, x2, y2).
    static constexpr std::array<double, 4> easeOut {0.0, 0.0, 0.58, 1.0};
    static constexpr std::array<double, 4> easeInOut {0.42, 0.0, 0.58, 1.0};
};

// A damped spring given by its response (seconds of one undamped period) and damping fraction,
// started at 0 and settling at 1.
class SpringCurve {
public:
    SpringCurve(double response, double dampingFraction);

    // Position at t seconds.
    double value(double t) const;
    // Speed at t seconds, in units per second.
    double velocity(double t) const;
    // Seconds until the motion stays within `tolerance` of its end.
    double settleDuration(double tolerance = 0.001) const;

    // The curve over its settle duration (for that `tolerance`) as a Bézier spline in unit time
    // and unit progress: for each of `segments` parts its two controls and end, the last end
    // being (1, 1). Suitable for an easing curve of that duration.
    std::vector<PathPoint> bezierSpline(int segments = 12, double tolerance = 0.001) const;

private:
    double omega;
    double zeta;
};

} // namespace tarvik
