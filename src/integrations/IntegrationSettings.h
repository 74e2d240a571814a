#pragma once

#include "account/AthleteProfileField.h"
#include "foundation/JsonFwd.h"
#include "integrations/RideIntegration.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// A connected service's settings as the app uses them.
struct IntegrationSettings {
    bool autoUpload = true;           // upload every finished ride to the service
    bool showPlannedWorkouts = true;  // show the service's planned workouts
    AthleteProfileFields profileSync; // the fields pulled from the service into the profile

    bool operator==(const IntegrationSettings&) const = default;

    // {"autoUpload", "showPlannedWorkouts", "profileSync": the fields' raw values, sorted}.
    Json body() const;

    // The settings as the backend returns them; every member may be missing.
    struct Reply {
        std::optional<bool> autoUpload;
        std::optional<bool> showPlannedWorkouts;
        std::optional<std::vector<std::string>> profileSync;
        std::optional<bool> importActivities;

        bool operator==(const Reply&) const = default;
        // Throws on a member of the wrong type.
        static Reply fromJson(const Json& j);
        // None unless the three settings are all there; profile fields the kind does not offer
        // (or that name no field) are dropped.
        std::optional<IntegrationSettings> settings(RideIntegration kind) const;
    };
};

} // namespace tarvik
