#pragma once

#include "ride/page/ConnectedAppStatus.h"
#include "ride/recording/RideUploadStatus.h"

#include <optional>
#include <string>

namespace tarvik {

// A ride's state at Intervals, taken once from its uploader, with the next thing to offer. A
// simulated ride offers nothing until the rider marks it real, as it goes to no service.
struct IntervalsRideState {
    struct Next {
        enum class Kind { open,
                          upload };
        Kind kind = Kind::upload;
        std::string url;    // with open
        bool retry = false; // with upload
        bool operator==(const Next&) const = default;
    };

    ConnectedAppStatus status;
    std::optional<Next> next;

    IntervalsRideState(const RideUploadStatus& uploader, const std::string& rideID, bool awaitingSave, bool isSimulation);

    bool operator==(const IntervalsRideState&) const = default;
};

} // namespace tarvik
