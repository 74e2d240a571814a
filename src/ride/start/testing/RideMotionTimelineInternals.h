#pragma once

#include "ride/start/RideMotionTimeline.h"

namespace tarvik {

// What the tests read inside RideMotionTimeline: state the program keeps to itself.
struct RideMotionTimelineInternals {
    // The moment of the last timeline frame, if any.
    static const auto& lastFrame(const RideMotionTimeline& it) { return it.last; }
};

} // namespace tarvik
