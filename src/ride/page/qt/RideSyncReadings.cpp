/*
 * Reads the account sync afresh on each call and keeps nothing between calls. `account` gathers
 * what decides which service rows show, `strava` gathers one ride's state there, and
 * `sentToStrava` uses the first to decide whether to return the second.
 */
#include "ride/page/qt/RideSyncReadings.h"

#include "integrations/StravaCapacity.h"

#include <charconv>

namespace tarvik {

StravaRideState RideSyncReadings::strava(const VelmoraRideSync& sync, const std::string& rideID, bool isSimulation)
{
    StravaRideState s;
    s.signedIn = sync.session().has_value();
    // A ride without an entry leaves the export unset, which is distinct from an export that
    // failed.
    if (auto found = sync.stravaExports().find(rideID); found != sync.stravaExports().end())
        s.stravaExport = found->second;
    s.sending = sync.sendingToStrava().count(rideID) > 0;
    s.isSimulation = isSimulation;
    return s;
}

std::optional<StravaRideState> RideSyncReadings::sentToStrava(const VelmoraRideSync& sync, const std::string& rideID,
                                                              bool isSimulation)
{
    if (!sync.session())
        return std::nullopt;
    // The full mark plays no part in the Strava row itself.
    const RideConnectedRows rows(rideID, isSimulation, account(sync, rideID, nullptr, Date(0)), nullptr, false);
    // The row rules in `RideConnectedRows` decide, so this answer cannot drift from the rows the
    // page shows. The null store and zero date passed above only feed the full mark.
    if (!rows.strava)
        return std::nullopt;
    return strava(sync, rideID, isSimulation);
}

bool RideSyncReadings::stravaFull(KeyValueStore* defaults, Date now)
{
    return StravaCapacity::isFull(defaults, now);
}

RideConnectedRows::Account RideSyncReadings::account(const VelmoraRideSync& sync, const std::string& rideID,
                                                     KeyValueStore* defaults, Date now)
{
    RideConnectedRows::Account a;
    if (auto found = sync.stravaExports().find(rideID); found != sync.stravaExports().end())
        a.stravaExport = found->second;
    a.stravaConnected = sync.stravaConnected();
    a.hasHistory = sync.historyStore() != nullptr;
    a.stravaFull = stravaFull(defaults, now);
    return a;
}

} // namespace tarvik
