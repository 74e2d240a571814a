#pragma once

#include "world_session/live/WorldSession.h"

namespace tarvik {

// What the tests read inside WorldSession: state the program keeps to itself.
struct WorldSessionInternals {
    // Frames dropped since creation: refused by the decoder, or naming a rider id past the cap.
    static int refusedFrames(const WorldSession& it) { return it.refused; }
};

} // namespace tarvik
