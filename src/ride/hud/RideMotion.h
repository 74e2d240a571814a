#pragma once

#include "ride/hud/RideTween.h"

#include <optional>

namespace tarvik {

// The stage's elapsed-time and distance tweens with the paused flag, copied into every live view.
struct RideMotion {
    std::optional<RideTween> elapsed;  // seconds
    std::optional<RideTween> distance; // metres along the course
    bool paused = false;

    friend bool operator==(const RideMotion&, const RideMotion&) = default;
};

} // namespace tarvik
