#pragma once

#include "ride/page/qt/StravaRideState.h"
#include "ride/recording/RideSummary.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "integrations/RideIntegration.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The connected apps a ride was sent to, for the apps widget, and whether it can be exported.
struct RideSentTo {
    struct App {
        RideIntegration integration = RideIntegration::strava;
        std::string label;
        bool done = false;
        bool operator==(const App&) const = default;
    };

    std::vector<App> apps;
    bool exports = false;

    // `strava` is present only while the account sync is signed in.
    RideSentTo(const CompletedRide& ride, const std::optional<StravaRideState>& strava, const RideUploadCoordinating* intervals);

    bool operator==(const RideSentTo&) const = default;
};

} // namespace tarvik
