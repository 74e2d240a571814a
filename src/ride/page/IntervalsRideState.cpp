/*
 * Maps a ride's upload state to a status text and, where there is something to do, a next action.
 * Simulated and unsaved rides are settled first and return before the uploader is asked, leaving
 * next empty.
 */
#include "ride/page/IntervalsRideState.h"

#include "foundation/StringTable.h"

namespace tarvik {

IntervalsRideState::IntervalsRideState(const RideUploadStatus& uploader, const std::string& rideID, bool awaitingSave,
                                       bool isSimulation)
{
    if (isSimulation) {
        status = ConnectedAppStatus::idle(StringTable::lookup("Simulated rides are not sent to Intervals.icu"));
        return;
    }
    if (awaitingSave) {
        status = ConnectedAppStatus::idle(StringTable::lookup("Uploads when you save"));
        return;
    }
    using K = RideUploadStatus::RideState::Kind;
    const auto state = uploader.state(rideID);
    switch (state.kind) {
    case K::idle:
        status = ConnectedAppStatus::idle(StringTable::lookup("Not uploaded"));
        next = Next {Next::Kind::upload, {}, false};
        break;
    // Offers no action, so an upload cannot be started again from here while one is running.
    case K::uploading:
        status = ConnectedAppStatus::working(StringTable::lookup("Uploading…"));
        break;
    case K::uploaded:
        status = ConnectedAppStatus::done(uploader.uploadedText(rideID));
        // Without an activity URL the ride still shows as uploaded, just with nothing to open.
        if (auto url = uploader.activityURL(rideID))
            next = Next {Next::Kind::open, *url, false};
        break;
    case K::failed:
        status = ConnectedAppStatus::failed(state.message);
        next = Next {Next::Kind::upload, {}, true};
        break;
    }
}

} // namespace tarvik
