#pragma once

namespace tarvik {

// How a ride ends.
enum class RideEnding {
    completed,    // ran to its end
    endedByRider, // the rider stopped it
    recovered,    // found finishing after a relaunch and finished then
};

} // namespace tarvik
