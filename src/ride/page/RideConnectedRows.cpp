/*
 * Decides a ride's service rows from the account sync and the uploader, either of which may be
 * absent and then leaves its rows off.
 */
#include "ride/page/RideConnectedRows.h"

namespace tarvik {

RideConnectedRows::RideConnectedRows(const std::string& rideID, bool isSimulation, const std::optional<Account>& sync,
                                     const RideUploadStatus* uploader, bool awaitingSave)
{
    if (sync) {
        // Before the ride is saved, upload results are ignored and a connection alone can show a
        // row.
        const bool exported = !awaitingSave && sync->stravaExport && sync->stravaExport->status == VelmoraStravaExport::Status::uploaded;
        strava = exported || sync->stravaConnected == true;
        stravaManualUpload = !strava && !isSimulation && !awaitingSave && sync->stravaConnected != true && sync->hasHistory && sync->stravaFull;
    }
    if (uploader)
        intervals = uploader->isConnected() || (!awaitingSave && uploader->state(rideID).kind == RideUploadStatus::RideState::Kind::uploaded);
}

} // namespace tarvik
