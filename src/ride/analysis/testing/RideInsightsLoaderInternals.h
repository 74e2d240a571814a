#pragma once

#include "ride/analysis/RideInsightsLoader.h"

#include <cstddef>

namespace tarvik {

// What the tests read inside RideInsightsLoader: state the program keeps to itself.
struct RideInsightsLoaderInternals {
    // How many digests the process-wide cache holds.
    static std::size_t cachedCount() { return RideInsightsLoader::cachedCount(); }
};

} // namespace tarvik
