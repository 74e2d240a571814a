#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/KeyValueStore.h"
#include "ride/page/RideConnectedRows.h"
#include "ride/page/qt/StravaRideState.h"

#include <optional>
#include <string>

namespace tarvik {

// What the ride page's service rows read of the account sync at one moment.
struct RideSyncReadings {
    static StravaRideState strava(const VelmoraRideSync& sync, const std::string& rideID, bool isSimulation);
    // `defaults` is the standard settings store, where Strava's full mark ("strava.capacityFullAt")
    // is kept.
    static RideConnectedRows::Account account(const VelmoraRideSync& sync, const std::string& rideID,
                                              KeyValueStore* defaults, Date now);
    // True while the stored full mark is less than 3 days old.
    static bool stravaFull(KeyValueStore* defaults, Date now);
};

} // namespace tarvik
