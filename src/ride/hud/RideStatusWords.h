#pragma once

#include <string>

namespace tarvik {

// The one status line of a ride: dropped trainer, paused or riding.
struct RideStatusWords {
    static std::string text(bool disconnected, bool paused)
    {
        if (disconnected) return "Trainer disconnected";
        return paused ? "Ride paused" : "Ride in progress";
    }
};

} // namespace tarvik
