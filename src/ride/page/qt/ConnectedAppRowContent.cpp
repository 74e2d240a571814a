/*
 * Maps the state of a ride at each service to a row value and keeps nothing between calls. The
 * builders that take a service state start from a row without an action and add one only once
 * saving, simulation and the state allow it; the manual-upload row has its action from the start.
 * Titles and the status words chosen here go through StringTable, while service names, symbols and
 * identifiers are stored as written. RideConnectedApps compares those identifiers as strings to
 * find a row and the action that was pressed, so changing one here means changing it there too.
 */
#include "ride/page/qt/ConnectedAppRowContent.h"

#include "foundation/StringTable.h"

namespace tarvik {

namespace {

// Only the title is translated; the identifier has to read the same in every language because a
// press is matched against it. The url stays empty for all but open actions.
ConnectedAppRowContent::Action makeAction(const char* title, const char* symbol, const char* identifier,
                                          ConnectedAppRowContent::Perform perform, std::string url = {})
{
    return {StringTable::lookup(title), symbol, identifier, perform, std::move(url)};
}

} // namespace

ConnectedAppRowContent ConnectedAppRowContent::strava(const StravaRideState& state, bool awaitingSave, bool uploadsOnSave,
                                                      std::optional<std::string> error)
{
    ConnectedAppRowContent row {"StravaAppIcon", "Strava", "ride.strava", state.status(), std::nullopt, std::move(error)};
    // Returns before next() is asked, so an unsaved ride shows no button whatever its state.
    if (awaitingSave) {
        row.status = ConnectedAppStatus::idle(StringTable::lookup(uploadsOnSave ? "Uploads when you save" : "Not uploaded"));
        return row;
    }
    const auto next = state.next();
    if (!next)
        return row;
    using K = StravaRideState::Next::Kind;
    switch (next->kind) {
    case K::open: row.action = makeAction("View on Strava", "arrow.up.right", "ride.strava.open", Perform::open, next->url); break;
    case K::upload:
        // The parameter error was moved into the row above, so row.error is the one to read. A
        // failed last press is enough for "Retry", even if the state itself asks for a first
        // upload; both titles send the ride in the same way.
        row.action = next->retry || row.error ? makeAction("Retry", "arrow.clockwise", "ride.strava.upload", Perform::send)
                                              : makeAction("Upload", "arrow.up", "ride.strava.upload", Perform::send);
        break;
    case K::refresh: row.action = makeAction("Check status", "arrow.clockwise", "ride.strava.refresh", Perform::check); break;
    }
    return row;
}

ConnectedAppRowContent ConnectedAppRowContent::intervals(const IntervalsRideState& state, bool awaitingSave,
                                                         std::optional<std::string> error)
{
    ConnectedAppRowContent row {"IntervalsLogo", "Intervals.icu", "ride.intervals", state.status, std::nullopt, std::move(error)};
    // Unlike the Strava row, the status is left alone here: IntervalsRideState already words it
    // for an unsaved ride. Only the action is held back.
    if (awaitingSave || !state.next)
        return row;
    using K = IntervalsRideState::Next::Kind;
    if (state.next->kind == K::open)
        row.action = makeAction("View on Intervals", "arrow.up.right", "ride.intervals.open", Perform::open, state.next->url);
    else
        row.action = state.next->retry ? makeAction("Retry", "arrow.clockwise", "ride.intervals.upload", Perform::upload)
                                       : makeAction("Upload", "arrow.up", "ride.intervals.upload", Perform::upload);
    return row;
}

ConnectedAppRowContent ConnectedAppRowContent::stravaManualUpload(std::optional<std::string> error)
{
    return {"StravaAppIcon",
            "Strava",
            "ride.stravaManual",
            ConnectedAppStatus::idle(StringTable::lookup("Strava is full for now. Add this ride yourself.")),
            makeAction("Upload manually", "arrow.up.forward", "ride.strava.manual", Perform::manualUpload),
            std::move(error)};
}

ConnectedAppRowContent ConnectedAppRowContent::trainingPeaks(const std::optional<VelmoraIntegrationExport>& state,
                                                             bool isSimulation, bool awaitingSave)
{
    // This status stands when the account has told nothing yet and when it says notUploaded. The
    // row has no error line, since a failed export is told in the status.
    ConnectedAppRowContent row {"TrainingPeaksLogo", "TrainingPeaks", "ride.trainingPeaks",
                                ConnectedAppStatus::idle(StringTable::lookup("Not uploaded")), std::nullopt, std::nullopt};
    // Comes before the check for saving, so an unsaved simulated ride does not promise an upload.
    if (isSimulation) {
        row.status = ConnectedAppStatus::idle(StringTable::lookup("Simulated rides are not sent to TrainingPeaks"));
        return row;
    }
    if (awaitingSave) {
        row.status = ConnectedAppStatus::idle(StringTable::lookup("Uploads when you save"));
        return row;
    }
    if (!state)
        return row;
    using S = VelmoraIntegrationExport::Status;
    switch (state->status) {
    case S::notUploaded: break;
    case S::uploading: row.status = ConnectedAppStatus::working(StringTable::lookup("Uploading…")); break;
    case S::uploaded:
        row.status = ConnectedAppStatus::done(StringTable::lookup("Uploaded"));
        // An uploaded ride without a calendar address keeps its "Uploaded" status and gets no
        // button.
        if (const auto calendar = state->trainingPeaksCalendarURL())
            row.action = makeAction("View on TrainingPeaks", "arrow.up.right", "ride.trainingPeaks.open", Perform::open, *calendar);
        break;
    case S::failed:
        row.status = ConnectedAppStatus::failed(state->error ? *state->error : StringTable::lookup("Upload failed"));
        break;
    }
    return row;
}

} // namespace tarvik
