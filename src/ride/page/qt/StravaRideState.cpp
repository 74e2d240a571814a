/*
 * Turns what is known of one ride at Strava into a card status, a possible next step and a short
 * label. Nothing is stored or sent here: each answer is worked out from the struct's current
 * fields. status() and next() first deal with simulation, sign-in and a running send, and only
 * then switch on the export, where a missing export counts as notUploaded. shortLabel() looks at a
 * running send and the export alone.
 */
#include "ride/page/qt/StravaRideState.h"

#include "account/client/VelmoraClient.h"
#include "foundation/Bundle.h"
#include "foundation/StringTable.h"

namespace tarvik {

using Status = VelmoraStravaExport::Status;

std::string StravaRideState::activityBase()
{
    // A setting so a test or a mirror can move it; Strava's own address otherwise.
    return Bundle::main().string("StravaActivityBaseURL").value_or("https://www.strava.com/activities/");
}

ConnectedAppStatus StravaRideState::status() const
{
    // Simulation is tested before sign-in, so a signed-out rider is not told to sign in for a ride
    // that would not be sent anyway.
    if (isSimulation)
        return ConnectedAppStatus::idle(StringTable::lookup("Simulated rides are not sent to Strava"));
    if (!signedIn)
        return ConnectedAppStatus::idle(StringTable::lookup("Sign in to tarvik in Settings to send rides"));
    if (sending)
        return ConnectedAppStatus::working(StringTable::lookup("Sending to Strava…"));
    switch (stravaExport ? stravaExport->status : Status::notUploaded) {
    case Status::notUploaded: return ConnectedAppStatus::idle(StringTable::lookup("Not uploaded"));
    case Status::queued: return ConnectedAppStatus::idle(StringTable::lookup("Queued at Strava"));
    case Status::uploading: return ConnectedAppStatus::idle(StringTable::lookup("Processing at Strava"));
    case Status::uploaded: return ConnectedAppStatus::done(StringTable::lookup("Uploaded"));
    case Status::failed:
        // Dereferencing is valid here because a missing export was mapped to notUploaded above.
        return stravaExport->error ? ConnectedAppStatus::failed(VelmoraClient::stravaReason(*stravaExport->error))
                                   : ConnectedAppStatus::failed(StringTable::lookup("Upload failed"));
    }
    return ConnectedAppStatus::idle({});
}

std::optional<StravaRideState::Next> StravaRideState::next() const
{
    if (isSimulation || !signedIn || sending)
        return std::nullopt;
    switch (stravaExport ? stravaExport->status : Status::notUploaded) {
    case Status::notUploaded: return Next {Next::Kind::upload, {}, false};
    case Status::queued:
    case Status::uploading: return Next {Next::Kind::refresh, {}, false};
    case Status::uploaded: {
        const auto& id = stravaExport->providerActivityId;
        // Only an id of plain characters makes a valid page address.
        if (!id || id->empty() || id->find_first_of(" /?#\\\"<>") != std::string::npos)
            return std::nullopt;
        // The ID is appended as it is, so the base must end with its own slash. "s-1" gives the
        // base followed by "s-1"; "12/3" was refused above and leaves an uploaded ride without an
        // action.
        return Next {Next::Kind::open, activityBase() + *id, false};
    }
    case Status::failed: return Next {Next::Kind::upload, {}, true};
    }
    return std::nullopt;
}

std::string StravaRideState::shortLabel() const
{
    if (sending)
        return StringTable::lookup("Uploading");
    switch (stravaExport ? stravaExport->status : Status::notUploaded) {
    case Status::notUploaded: return StringTable::lookup("Not uploaded");
    case Status::queued: return StringTable::lookup("Queued");
    case Status::uploading: return StringTable::lookup("Uploading");
    case Status::uploaded: return StringTable::lookup("Uploaded");
    case Status::failed: return StringTable::lookup("Failed");
    }
    return {};
}

} // namespace tarvik
