#pragma once

#include "diagnostics/live/RideAnalytics.h"

namespace tarvik {

// What the tests read inside RideAnalytics: state the program keeps to itself.
struct RideAnalyticsInternals {
    static AnalyticsClient* activeClient(const RideAnalytics& it) { return it.client.get(); }
};

} // namespace tarvik
