#pragma once

#include "ride/recording/RideSummary.h"

#include <memory>
#include <string>
#include <vector>

namespace tarvik {

class RideHistoryRepository;

// What the "Rides" card of the service pages lists and says around its rows.
struct DeskRideUploads {
    // The kept rides that were really ridden, newest first (equal starts keep the store's order);
    // empty without a store or when it cannot be read.
    static std::vector<RideSummary> rides(const std::shared_ptr<RideHistoryRepository>& history);
    // "Show older rides (4 more)".
    static std::string more(long long hidden);
    // The card's note, by whether the service takes new rides on its own.
    static std::string note(bool autoUpload);
};

} // namespace tarvik
