#pragma once

#include "devices/ant/ANTNode.h"

namespace tarvik {

// What the tests read inside ANTNode: state the program keeps to itself.
struct ANTNodeInternals {
    static std::size_t queuedCount(const ANTNode& it) { return it.queue.size() + (it.inFlight ? 1 : 0); }
};

} // namespace tarvik
