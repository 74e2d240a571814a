#pragma once

#include "ride/page/qt/RidePageHost.h"
#include "ride/recording/RideSummary.h"
#include "training/CatalogWorkout.h"

#include <optional>

namespace tarvik {

class AppModel;

// The ride page's services for one ride of the opened rider: the history, the rider's settings
// (presets, dismissed FTP suggestions), the power zones at the ride's own FTP (else the rider's
// current one), the heart-rate zones (stored, else for the rider's maximum heart rate, else 190
// bpm), the entered weight, the Beta flag, the account sync, the intervals.icu uploader and the
// FTP history that an accepted suggestion goes to.
struct RidePageServices {
    static RidePageHost::Services of(AppModel& app, const RideSummary& ride, const std::optional<CatalogWorkout>& candidate);
    // The rider's current FTP: the newest entry of the FTP history, 200 W without one.
    static int currentFTP(const AppModel& app);
};

} // namespace tarvik
