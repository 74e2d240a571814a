#pragma once

#include "foundation/Date.h"

namespace tarvik {

// The start-pen phase of an event at a moment, with t = start − now in seconds: not open from ten
// minutes out, the warm-up to the call-up 30 s before, the call-up, then started (late from more
// than 3 s after).
struct DeskPenPhase {
    enum class Kind { notOpen,
                      warmUp,
                      callUp,
                      started };

    Kind kind = Kind::notOpen;
    double opensIn = 0;  // notOpen
    double callUpIn = 0; // warmUp
    double progress = 0; // warmUp, 0 ten minutes out .. 1 at the call-up
    double startIn = 0;  // callUp
    bool late = false;   // started

    DeskPenPhase(Date start, Date now);
};

} // namespace tarvik
