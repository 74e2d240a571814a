#pragma once

#include "diagnostics/live/SupportLogStreamer.h"

namespace tarvik {

// What the tests read inside SupportLogStreamer: state the program keeps to itself.
struct SupportLogStreamerInternals {
    static bool isStreaming(const SupportLogStreamer& it) { return it.loop.has_value(); }
};

} // namespace tarvik
