#pragma once

#include "RideScreen/DeskRideProfileCache.h"

namespace tarvik {

// What the tests read inside DeskRideProfileCache: state the program keeps to itself.
struct DeskRideProfileCacheInternals {
    // How often the traces were painted from their start; the plan's repaints.
    static int traceRestarts(const DeskRideProfileCache& it) { return it.restarts; }
    static int planPaints(const DeskRideProfileCache& it) { return it.planRepaints; }
};

} // namespace tarvik
