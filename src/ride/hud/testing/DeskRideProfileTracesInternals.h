#pragma once

#include "ride/hud/DeskRideProfileTraces.h"

namespace tarvik {

// What the tests read inside DeskRideProfileTraces: state the program keeps to itself.
struct DeskRideProfileTracesInternals {
    // How often the traces were made over all records.
    static int fullPasses(const DeskRideProfileTraces& it) { return it.passes; }
};

} // namespace tarvik
