#pragma once

#include "foundation/Date.h"

#include <optional>

namespace tarvik {

// A shown value moving linearly to its target over 1.08 s, so readings glide between the ride
// updates that arrive about once a second. Pure data, evaluated when drawn.
struct RideTween {
    static constexpr double duration = 1.08;

    double from = 0.0;
    double to = 0.0;
    Date start;

    // The value shown at `t`: `from` before `start`, `to` from `start` + 1.08 s on.
    double value(Date t) const
    {
        double p = t.secondsSince(start) / duration;
        p = p >= 0 ? (p < 1 ? p : 1) : 0; // a NaN fails `p >= 0` and holds `from`
        return from + (to - from) * p;
    }

    // Aims the tween at a new target: the first value and backward or too-large steps show at
    // once; other steps continue from what is on screen.
    static void retarget(std::optional<RideTween>& tween, double to, double snapBeyond, Date at);

    friend bool operator==(const RideTween&, const RideTween&) = default;
};

} // namespace tarvik
