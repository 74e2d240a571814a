#pragma once

#include "app/LogindSleepWatch.h"

namespace tarvik {

// What the tests read inside LogindSleepWatch: state the program keeps to itself.
struct LogindSleepWatchInternals {
    static bool holdsInhibitor(const LogindSleepWatch& it) { return it.inhibitor.isValid(); }
};

} // namespace tarvik
