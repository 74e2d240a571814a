#pragma once

#include <optional>

namespace tarvik {

// The glide of a live value between two ride updates: from `from` to `to` over 1.08 s from
// `start` (seconds on the continuous clock).
struct RideTween {
    static constexpr double seconds = 1.08;

    double from = 0;
    double to = 0;
    double start = 0;

    // The value at moment `t`: held at `from` before the start (or for a moment that is not a
    // number) and at `to` from 1.08 s on.
    double value(double t) const;

    bool operator==(const RideTween&) const = default;
};

// What live views interpolate between ride updates.
struct RideMotion {
    std::optional<RideTween> elapsed;
    std::optional<RideTween> distance;
    bool paused = false;

    bool operator==(const RideMotion&) const = default;
};

} // namespace tarvik
