#pragma once

#include "diagnostics/SignalWatch.h"

namespace tarvik {

// What the tests read inside SignalWatch: state the program keeps to itself.
struct SignalWatchInternals {
    static bool hasFlow(const SignalWatch& it, SignalWatch::Metric metric) { return it.flows.count(metric) > 0; }
};

} // namespace tarvik
