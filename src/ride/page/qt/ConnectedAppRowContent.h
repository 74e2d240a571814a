#pragma once

#include "ride/page/ConnectedAppStatus.h"
#include "ride/page/IntervalsRideState.h"
#include "integrations/VelmoraIntegrationExport.h"
#include "ride/page/qt/StravaRideState.h"

#include <optional>
#include <string>

namespace tarvik {

// One connected-app row of a ride as it is drawn: the service's image and name, the status, at
// most one action and the error line of the row's last failed action. Built from the service's
// state for the Strava, Intervals.icu and Strava manual-upload rows.
struct ConnectedAppRowContent {
    // What pressing the row's button does.
    enum class Perform { open,
                         send,
                         check,
                         upload,
                         manualUpload };

    struct Action {
        std::string title;
        std::string symbol;     // the system symbol drawn before the title
        std::string identifier; // "ride.strava.upload", ...
        Perform perform = Perform::send;
        std::string url; // with open
        bool operator==(const Action&) const = default;
    };

    std::string assetName;
    std::string name;
    std::string identifier; // of the whole row
    ConnectedAppStatus status;
    std::optional<Action> action;
    std::optional<std::string> error;

    // The Strava row from the ride's Strava state. While the ride awaits saving it only says what
    // saving will do.
    static ConnectedAppRowContent strava(const StravaRideState& state, bool awaitingSave, bool uploadsOnSave,
                                         std::optional<std::string> error);
    static ConnectedAppRowContent intervals(const IntervalsRideState& state, bool awaitingSave, std::optional<std::string> error);
    static ConnectedAppRowContent stravaManualUpload(std::optional<std::string> error);
    // The TrainingPeaks row from the ride's export there as the account last told it (none while
    // it has not); a simulated ride is not sent, a ride on the calendar opens it.
    static ConnectedAppRowContent trainingPeaks(const std::optional<VelmoraIntegrationExport>& state, bool isSimulation,
                                                bool awaitingSave);

    // The spinner stands in for the button while the status is working.
    bool showsSpinner() const { return status.kind == ConnectedAppStatus::Kind::working; }
    bool showsAction() const { return !showsSpinner() && action.has_value(); }

    bool operator==(const ConnectedAppRowContent&) const = default;
};

} // namespace tarvik
