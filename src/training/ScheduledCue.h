#pragma once

#include <string>

namespace tarvik {

// A cue at an absolute time, seconds from the start of the workout.
struct ScheduledCue {
    double time = 0.0;
    std::string message;

    friend bool operator==(const ScheduledCue&, const ScheduledCue&) = default;
};

} // namespace tarvik
