#pragma once

#include "app/RiderAppLifecycle.h"

namespace tarvik {

// What the tests read inside RiderAppLifecycle: state the program keeps to itself.
struct RiderAppLifecycleInternals {
    static bool isSyncing(const RiderAppLifecycle& it) { return it.syncLoop.has_value(); }
};

} // namespace tarvik
