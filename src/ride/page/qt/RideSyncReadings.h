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
    // The Strava state for where the ride was sent: only while signed in and while the ride's
    // Strava row shows (Strava connected, or the ride's export uploaded), so a rider who never
    // connected Strava is not told a ride is "Not uploaded" there.
    static std::optional<StravaRideState> sentToStrava(const VelmoraRideSync& sync, const std::string& rideID,
                                                       bool isSimulation);
    // True while the stored full mark is less than 3 days old.
    static bool stravaFull(KeyValueStore* defaults, Date now);
};

} // namespace tarvik
