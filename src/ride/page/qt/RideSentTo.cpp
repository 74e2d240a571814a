/*
 * Lists where a ride stands at each service, Strava before intervals, so equal states compare
 * equal. Strava appears whenever its state is signed in, even before anything arrived; intervals
 * appears only once an upload has begun. A null coordinator adds no entry.
 */
#include "ride/page/qt/RideSentTo.h"

#include "foundation/StringTable.h"

namespace tarvik {

RideSentTo::RideSentTo(const CompletedRide& ride, const std::optional<StravaRideState>& strava,
                       const RideUploadCoordinating* intervals)
{
    if (strava && strava->signedIn)
        apps.push_back({RideIntegration::strava, strava->shortLabel(), strava->status().kind == ConnectedAppStatus::Kind::done});
    if (intervals) {
        using K = RideUploadCoordinating::RideState::Kind;
        switch (intervals->state(ride.summary.id).kind) {
        case K::idle: break;
        case K::uploading: apps.push_back({RideIntegration::intervals, StringTable::lookup("Uploading"), false}); break;
        case K::uploaded: apps.push_back({RideIntegration::intervals, StringTable::lookup("Uploaded"), true}); break;
        case K::failed: apps.push_back({RideIntegration::intervals, StringTable::lookup("Failed"), false}); break;
        }
    }
    // Depends on the recorded samples alone, whatever the services report.
    exports = !ride.records.empty();
}

} // namespace tarvik
