#pragma once

#include "account/VelmoraStravaExport.h"
#include "ride/page/ConnectedAppStatus.h"

#include <optional>
#include <string>

namespace tarvik {

// Where one ride stands at Strava, from what the account sync knows of it at the moment of
// reading (the Qt side builds a fresh one from the sync on every read, so views follow it).
struct StravaRideState {
    struct Next {
        enum class Kind { open, upload, refresh };
        Kind kind = Kind::upload;
        std::string url;    // with open
        bool retry = false; // with upload
        bool operator==(const Next&) const = default;
    };

    bool signedIn = false;
    std::optional<VelmoraStravaExport> stravaExport;
    bool sending = false;
    bool isSimulation = false;

    ConnectedAppStatus status() const;
    std::optional<Next> next() const;
    std::string shortLabel() const;

    // The address of Strava's activity pages the open action is built on.
    static std::string activityBase();
};

} // namespace tarvik
