#pragma once

#include "account/VelmoraStravaExport.h"
#include "ride/recording/RideUploadStatus.h"

#include <optional>
#include <string>

namespace tarvik {

// Which optional service rows a ride's connected-apps list shows.
struct RideConnectedRows {
    // What the rows are decided from; the Qt side reads it from the account sync.
    struct Account {
        std::optional<VelmoraStravaExport> stravaExport;
        std::optional<bool> stravaConnected;
        bool hasHistory = false;
        bool stravaFull = false; // Strava reported its capacity full less than 3 days ago
    };

    bool strava = false;
    bool stravaManualUpload = false;
    bool intervals = false;

    RideConnectedRows(const std::string& rideID, bool isSimulation, const std::optional<Account>& sync,
                      const RideUploadStatus* intervals, bool awaitingSave);

    bool operator==(const RideConnectedRows&) const = default;
};

} // namespace tarvik
