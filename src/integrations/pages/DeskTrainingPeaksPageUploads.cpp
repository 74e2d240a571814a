// A ride's upload to TrainingPeaks: its row on the page, its state from the account, and sending it.

#include "integrations/pages/DeskTrainingPeaksPage.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppModel.h"
#include "app/AthleteProfileSource.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Calendar.h"
#include "foundation/CancellationError.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/Json.h"
#include "foundation/StringTable.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/RideIntegration.h"
#include "integrations/ServiceDate.h"
#include "integrations/connect/IntegrationConnect.h"
#include "integrations/pages/NamedRelativeTime.h"
#include "integrations/trainingpeaks/TrainingPeaks.h"
#include "integrations/uploads/DeskRideUploads.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/page/qt/RideDateLabels.h"
#include "training/CalendarDay.h"
#include "training/WorkoutMetrics.h"
#include "training/ZWOCodec.h"

#include <QPointer>

#include <algorithm>

namespace tarvik {

// Builds a ride's row from three sources in a fixed order: the sends running now, the ride's entry
// in the account sync, and the cached export states. Requests go the other way: refreshUpload()
// asks for the state and send() starts an upload, both on the same path, and each stores the
// replied state in exports, where upload() finds it. They differ in failure: a refresh only logs
// it, while a send passes it on to whoever ran the row's action.
DeskRideUpload DeskTrainingPeaksPage::upload(const std::string& rideID) const
{
    DeskRideUpload row;
    row.tone = DeskRideUpload::Tone::quiet;
    // Checked first so that a retry shows as uploading although exports still holds the earlier
    // failure.
    if (sending.count(rideID)) {
        row.label = localizedText("Uploading");
        row.detail = localizedText("Uploading…");
        row.working = true;
        return row;
    }
    const auto entry = app ? app->velmoraSync().entry(rideID) : std::nullopt;
    // The request path needs the activity id, so until the ride has one the row explains the wait
    // and offers no action.
    if (!entry || !entry->activityID) {
        row.label = localizedText("Not uploaded");
        row.detail = localizedText("Goes to TrainingPeaks once it syncs to your tarvik account.");
        return row;
    }
    // The action outlives this const call and has to reach the non-const send(). QPointer turns
    // null when the page is destroyed, so an action kept longer does nothing.
    const QPointer<DeskTrainingPeaksPage> weak(const_cast<DeskTrainingPeaksPage*>(this));
    const auto sendAction = [weak, rideID](const std::string& title) {
        DeskRideUpload::Action action;
        action.kind = DeskRideUpload::Action::Kind::run;
        action.title = title;
        // A coroutine lambda reads its captures from the closure, not from its own frame. Both are
        // used before the first suspension, and send() takes the id by value; keep uses of them
        // ahead of the co_await.
        action.run = [weak, rideID]() -> QCoro::Task<> {
            if (!weak)
                co_return;
            auto sendingTask = weak->send(rideID);
            co_await sendingTask;
        };
        return action;
    };
    const auto found = exports.find(rideID);
    // No cached state, as after a disconnect, reads the same as a state that says not uploaded.
    if (found == exports.end() || found->second.status == VelmoraIntegrationExport::Status::notUploaded) {
        row.label = localizedText("Not uploaded");
        row.detail = localizedText("Not uploaded");
        row.action = sendAction(localizedText("Upload"));
        return row;
    }
    const VelmoraIntegrationExport& state = found->second;
    switch (state.status) {
    case VelmoraIntegrationExport::Status::uploading:
        row.label = localizedText("Uploading");
        row.detail = localizedText("Uploading…");
        row.working = true;
        break;
    case VelmoraIntegrationExport::Status::uploaded:
        row.label = localizedText("Uploaded");
        row.detail = uploadedLabel(serviceDate(state.uploadedAt));
        // Without a calendar address the row still says uploaded, just without a button.
        if (const auto calendar = state.trainingPeaksCalendarURL()) {
            DeskRideUpload::Action action;
            action.kind = DeskRideUpload::Action::Kind::open;
            action.title = localizedText("View on TrainingPeaks");
            action.url = *calendar;
            row.action = std::move(action);
        }
        break;
    case VelmoraIntegrationExport::Status::failed:
        row.label = localizedText("Failed");
        // The service's own text is shown when it sent one.
        row.detail = state.error ? *state.error : localizedText("Upload failed");
        row.action = sendAction(localizedText("Retry"));
        break;
    case VelmoraIntegrationExport::Status::notUploaded: break;
    }
    return row;
}

QString DeskTrainingPeaksPage::uploadPath(const std::string& activityID)
{
    return VelmoraClient::integrationPath(RideIntegration::trainingPeaks,
                                          "activities/" + VelmoraClient::safeID(activityID) + "/upload");
}

// Copies the session and the activity id before a request starts, so a suspended task does not
// depend on the sync entry. Gives nothing when the app, session, entry or activity id is absent.
std::optional<DeskTrainingPeaksPage::UploadTarget> DeskTrainingPeaksPage::uploadTarget(const std::string& rideID) const
{
    const std::optional<VelmoraSession> session = app ? app->velmoraSync().session() : std::nullopt;
    if (!session)
        return std::nullopt;
    const auto entry = app->velmoraSync().entry(rideID);
    if (!entry || !entry->activityID)
        return std::nullopt;
    return UploadTarget {*session, *entry->activityID};
}

QCoro::Task<> DeskTrainingPeaksPage::refreshUpload(std::string rideID)
{
    // Holds the app model for the whole task, even if the page goes away meanwhile. A target
    // exists only when app was set, so the pointer is used only after that check.
    const std::shared_ptr<AppModel> model = app;
    const std::optional<UploadTarget> target = uploadTarget(rideID);
    if (!target)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    try {
        auto asking = model->profileClient()->send(uploadPath(target->activityID), "GET", target->session);
        const VelmoraClient::Reply reply = co_await asking;
        VelmoraClient::checkIntegration(RideIntegration::trainingPeaks, reply);
        VelmoraIntegrationExport state = VelmoraIntegrationExport::fromJson(reply.json());
        // exports belongs to the page, so it may be touched after the wait only if the page still
        // exists.
        if (!self)
            co_return;
        auto next = exports;
        next[rideID] = std::move(state);
        assign(exports, std::move(next));
    } catch (const std::exception& error) {
        SupportLog::shared().note(SupportLog::Area::app, "trainingpeaks export refresh failed: " + describe(error));
    }
}

QCoro::Task<> DeskTrainingPeaksPage::send(std::string rideID)
{
    const std::shared_ptr<AppModel> model = app;
    const std::optional<UploadTarget> target = uploadTarget(rideID);
    if (!target)
        co_return;
    const QPointer<DeskTrainingPeaksPage> self(this);
    {
        // Marked before the request starts, so the row shows the upload at once.
        auto next = sending;
        next.insert(rideID);
        assign(sending, std::move(next));
    }
    // Runs on success and on failure alike; without it the row would stay at uploading.
    const auto leave = [self, rideID] {
        if (!self)
            return;
        auto next = self->sending;
        next.erase(rideID);
        self->assign(self->sending, std::move(next));
    };
    try {
        auto asking = model->profileClient()->send(uploadPath(target->activityID), "POST", target->session);
        const VelmoraClient::Reply reply = co_await asking;
        VelmoraClient::checkIntegration(RideIntegration::trainingPeaks, reply);
        VelmoraIntegrationExport state = VelmoraIntegrationExport::fromJson(reply.json());
        if (self) {
            auto next = exports;
            next[rideID] = std::move(state);
            // Stored before leave() clears the mark, so the row goes straight to the new state
            // without showing the old one in between.
            assign(exports, std::move(next));
        }
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

} // namespace tarvik
