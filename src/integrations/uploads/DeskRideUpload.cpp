/*
 * Turns one ride's upload state at either of two services into a display row. Both builders read
 * the state once, choose words and tone from it, and attach at most one button, made by the
 * helpers below as a link to open or a coroutine to run. The run closures hold the ride id by
 * value and the service only weakly, so a row may outlive the service. Pressing a button doesn't
 * change the row; a new one has to be built to show the result.
 */
#include "integrations/uploads/DeskRideUpload.h"

#include "account/sync/VelmoraRideSync.h"
#include "foundation/StringTable.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "ride/page/qt/RideDateLabels.h"
#include "ride/page/qt/RideSyncReadings.h"

#include <QPointer>

namespace tarvik {

namespace {

// Leaves `run` empty, so a caller must look at `kind` before calling it.
DeskRideUpload::Action opening(std::string url, std::string title)
{
    DeskRideUpload::Action action;
    action.kind = DeskRideUpload::Action::Kind::open;
    action.title = std::move(title);
    action.url = std::move(url);
    return action;
}

// Only stores the coroutine function; nothing is sent until the caller invokes `run`, and every
// call starts a new task.
DeskRideUpload::Action running(std::string title, std::function<QCoro::Task<>()> run)
{
    DeskRideUpload::Action action;
    action.kind = DeskRideUpload::Action::Kind::run;
    action.title = std::move(title);
    action.run = std::move(run);
    return action;
}

} // namespace

DeskRideUpload DeskRideUpload::intervals(const std::string& rideID, const std::shared_ptr<IntervalsUploader>& uploader)
{
    using Kind = RideUploadStatus::RideState::Kind;
    // The same send behind "Upload" and "Retry"; gone with the uploader, it does nothing.
    const std::weak_ptr<IntervalsUploader> held = uploader;
    // A coroutine lambda's captures live in the closure and not in the coroutine frame, so the
    // stored function has to stay alive until the task it started has ended.
    const auto send = [held, rideID]() -> QCoro::Task<> {
        // The locked pointer is a local of the coroutine, which keeps the uploader alive for the
        // whole send.
        const auto sender = held.lock();
        if (!sender)
            co_return;
        auto sending = sender->upload(rideID);
        co_await sending;
    };
    const auto state = uploader->state(rideID);
    switch (state.kind) {
    case Kind::idle:
        return {localizedText("Not uploaded"), localizedText("Not uploaded"), Tone::quiet, false,
                running(localizedText("Upload"), send)};
    case Kind::uploading:
        return {localizedText("Uploading"), localizedText("Uploading\u2026"), Tone::quiet, true, std::nullopt};
    case Kind::uploaded: {
        // A ride with no known source gives an empty optional, which compares unequal, so the row
        // falls back to the upload time.
        const bool viaStrava = uploader->foundSource(rideID) == std::optional<std::string>("STRAVA");
        std::optional<Action> action;
        // Without a URL the row still reads as uploaded, only with no button.
        if (const auto url = uploader->activityURL(rideID))
            action = opening(*url, localizedText("View on Intervals"));
        return {localizedText("Uploaded"), viaStrava ? uploader->uploadedText(rideID) : uploadedLabel(uploader->uploadedAt(rideID)),
                Tone::done, false, std::move(action)};
    }
    case Kind::failed:
        return {localizedText("Failed"), state.message, Tone::failed, false, running(localizedText("Retry"), send)};
    }
    // Reached when no case matched, since each of them returns; such a row offers nothing to
    // press.
    return {localizedText("Not uploaded"), localizedText("Not uploaded"), Tone::quiet, false, std::nullopt};
}

DeskRideUpload DeskRideUpload::strava(const std::string& rideID, VelmoraRideSync& sync)
{
    const StravaRideState state = RideSyncReadings::strava(sync, rideID, false);
    // Starts quiet, not working and without a button, so each case below sets just what differs.
    DeskRideUpload row;
    row.label = state.shortLabel();
    const ConnectedAppStatus status = state.status();
    switch (status.kind) {
    case ConnectedAppStatus::Kind::done:
        row.tone = Tone::done;
        row.detail = uploadedLabel(sync.stravaUploadedAt(rideID));
        break;
    case ConnectedAppStatus::Kind::working:
        row.working = true;
        row.detail = status.text;
        break;
    case ConnectedAppStatus::Kind::idle: row.detail = status.text; break;
    case ConnectedAppStatus::Kind::failed:
        row.tone = Tone::failed;
        row.detail = status.text;
        break;
    }
    // A QPointer turns null when its object is destroyed, so a button pressed after that ends
    // without a request.
    const QPointer<VelmoraRideSync> held(&sync);
    // The button follows `next()` and not the status kind; a state with no next step leaves the
    // row without one.
    if (const auto next = state.next()) {
        switch (next->kind) {
        case StravaRideState::Next::Kind::open: row.action = opening(next->url, localizedText("View on Strava")); break;
        case StravaRideState::Next::Kind::upload:
            row.action = running(next->retry ? localizedText("Retry") : localizedText("Upload"), [held, rideID]() -> QCoro::Task<> {
                if (!held)
                    co_return;
                auto sending = held->sendToStrava(rideID);
                co_await sending;
            });
            break;
        case StravaRideState::Next::Kind::refresh:
            row.action = running(localizedTextWithComment("Check", "Button: check the upload status again"),
                                 [held, rideID]() -> QCoro::Task<> {
                                     if (!held)
                                         co_return;
                                     auto checking = held->refreshStravaExport(rideID);
                                     co_await checking;
                                 });
            break;
        }
    }
    return row;
}

} // namespace tarvik
