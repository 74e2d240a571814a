#pragma once

#include "desktop/HomeReadiness.h"

namespace tarvik {

// What the tests read inside HomeReadiness: state the program keeps to itself.
struct HomeReadinessInternals {
    static bool hasTimedOut(const HomeReadiness& it) { return it.timedOut; }
};

} // namespace tarvik
