/*
 * Closes a ride and settles what becomes of it. finish() stops the live parts, finalizes the
 * recording and turns it into a completed ride that waits on the pending review list until
 * keepRide() or discardRide() takes it off. The stored session record is cleared only after the
 * ride is in the history or has been given up, so a failure in between leaves the next launch
 * something to work from. recoverAtLaunch() does that work: it tries to resume the stored ride
 * first, then recovers the other unfinished recordings and picks one notice for the rider.
 */
#include "ride/controller/ActiveRideController.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecovery.h"
#include "foundation/FailureNote.h"

#include <QLoggingCategory>

#include <cmath>

namespace tarvik {

Q_LOGGING_CATEGORY(rideStartupLog, "tarvik.startup")

namespace {

// Casting NaN or an infinity to an integer is undefined behaviour, so both become 0. Fractions are
// cut off: 59.9 gives 59.
std::int64_t whole(double value)
{
    return std::isfinite(value) ? static_cast<std::int64_t>(value) : 0;
}

} // namespace

void ActiveRideController::finish()
{
    // A second call while saving or after completion does nothing, so the status must leave
    // complete before a ride can be finished again.
    if (currentStatus == Status::saving || currentStatus == Status::complete || !rideEngine)
        return;
    // Set before any other work, so a call that comes back into finish() from a listener returns
    // at the guard above.
    setStatus(Status::saving);
    setRuntimeError(rideEngine->trainerControlError());
    const RideState endState = rideEngine->state();
    std::string line = "end at=" + std::to_string(whole(endState.ridden)) + "s of " +
                       std::to_string(whole(endState.total)) + "s by=" +
                       (rideEnding == RideEnding::endedByRider ? "rider" : "complete") +
                       " drops=" + std::to_string(dropCount);
    if (runtimeFailure)
        line += " error=" + *runtimeFailure;
    noteRide(line);
    // Reported before the storage work, so a ride whose save fails still has its end event. A
    // retry does not send it twice, because reportEnd() remembers the ride ID.
    reportEnd(endState);

    stopClock();
    reconnectTask.cancel();
    reconnectTask = {};
    sampleSubscription.cancel();
    rideClockAt.reset();
    const std::string rideID = rideSession ? rideSession->rideID : std::string();
    sideEffects->rideEnded();

    try {
        // Missing storage goes through the same catch as a failed write, so the caller gets a save
        // error and not an exception.
        if (!recorder || !history || !rideSession || !rideDataURL)
            throw RidePersistenceError::file("Ride storage was not initialized");
        refreshDevices();
        storeRender();
        // Marked before the file is finalized: if the app dies from here on, restoreIfNeeded()
        // finishes the ride instead of resuming it.
        sessionStore->markFinishing(rideID);
        markRideForReview(rideID);
        recorder->finalize();
        const std::string name = rideWorkout ? rideWorkout->name : "Ride";
        const int ftp = rideFTP.value_or(rideSession->ftp);
        // An earlier attempt may have finalized the row and failed later; that row is then used as
        // it is.
        auto ride = history->ride(rideID);
        if (!ride) {
            auto contents = RideRecorder::read(*rideDataURL);
            // A file without records has nothing to review. The row is marked interrupted, the
            // file and session record go, and the review mark set a few steps above is taken back.
            // The ride ends as complete with no completed ride and no save error.
            if (contents.records.empty()) {
                history->markInterrupted(rideID);
                recorder->discard(rideID, *rideDataURL);
                sessionStore->clear(rideID);
                auto reviews = pendingReviews;
                reviews.erase(rideID);
                setPendingReviews(std::move(reviews));
                setSaveError(std::nullopt);
                setStatus(Status::complete);
                publishState();
                return;
            }
            auto summary = RideSummary::fromRecords(rideID, name, contents.records, ftp, now());
            history->finalizeRecording(rideID, summary);
            ride = history->ride(rideID);
            if (!ride)
                ride = CompletedRide {std::move(summary), std::move(contents.records)};
        }
        sessionStore->clear(rideID);
        setCompletedRide(std::move(ride));
        setSaveError(std::nullopt);
    } catch (const std::exception& error) {
        // A complete status with a save error means the ride is not stored yet; start() refuses a
        // new ride while the error stands.
        setSaveError(std::string("Could not save this ride. It will be recovered when tarvik next opens: ") + error.what());
        setStatus(Status::complete);
        publishState();
        return;
    }
    // Only a ride that ran to the end of a fixed plan is kept without asking. One ended by the
    // rider, recovered or open-ended stays in review. If the upload queue refuses the ride, that
    // is just logged, since the ride is already in the history and still pending.
    if (rideEnding == RideEnding::completed && !rideEngine->state().isOpenEnded) {
        if (auto failure = saveRide(rideID))
            noteRide("autosave failed: " + *failure);
    }
    setStatus(Status::complete);
    publishState();
}

// Sends one ride_ended event per ride ID and none for a simulation. restoreIfNeeded() sets
// reportedEnd itself for a ride that was already finishing, because finish() reports before it
// marks the session.
void ActiveRideController::reportEnd(const RideState& s)
{
    if (simulation || !rideSession)
        return;
    if (reportedEnd == rideSession->rideID)
        return;
    reportedEnd = rideSession->rideID;
    // Being restored outranks the way the ride ended: a resumed ride that the rider then stops is
    // reported as "recovered", not "manual".
    std::string reason = restored ? "recovered" : rideEnding == RideEnding::endedByRider ? "manual" : "finished";
    std::string mode = rideWorkout ? rideWorkout->analyticsMode() : "workout";
    if (mode.empty())
        mode = "workout";
    std::int64_t completion = 0;
    if (s.total > 0) {
        double fraction = s.elapsed / s.total;
        if (std::isnan(fraction) || fraction < 0)
            fraction = 0;
        // Rounds down to a step of ten and caps at 100. With 1130 s of 1200 s the fraction is
        // about 0.94, ten times that floors to 9, and the result is 90.
        completion = 10 * static_cast<std::int64_t>(std::floor(10 * std::min(fraction, 1.0)));
    }
    const auto seconds = [this](const char* key) -> std::int64_t {
        auto it = focus.find(key);
        return it == focus.end() ? 0 : it->second;
    };
    // The minutes count one record as one second and drop the rest, so 119 records are 1 minute.
    sendEvent("ride_ended", {{"reason", reason},
                             {"mode", mode},
                             {"active_min", static_cast<std::int64_t>(rideEngine ? rideEngine->records().size() / 60 : 0)},
                             {"completion_pct", completion},
                             {"disconnects", static_cast<std::int64_t>(dropCount)},
                             {"skips", static_cast<std::int64_t>(skipCount)},
                             {"focused_s", seconds("app")},
                             {"hud_s", seconds("hud")},
                             {"hidden_s", seconds("hidden")}});
}

// --- Review

void ActiveRideController::markRideForReview(const std::string& id)
{
    // The history is written first; if that throws, the controller's own list is unchanged.
    if (history)
        history->setPendingReview(id, true);
    auto reviews = pendingReviews;
    reviews.insert(id);
    setPendingReviews(std::move(reviews));
}

// Queues a reviewed ride for upload and then takes it off the review list. The order matters: when
// the queue refuses, the ride stays pending and can be saved again. A ride that is not pending is
// ignored, which makes a repeated save harmless.
void ActiveRideController::keepRide(const std::string& id)
{
    if (!pendingReviews.contains(id) || !history)
        return;
    const auto summary = history->summary(id);
    if (!summary)
        return;
    assign(uploadFailure, std::optional<std::string>(), &ActiveRideController::uploadQueueErrorChanged);
    try {
        rideOutbox.commit(id);
    } catch (const RideOutbox::NotQueued& refused) {
        assign(uploadFailure, std::optional<std::string>("Could not schedule this ride. Try Save again."),
               &ActiveRideController::uploadQueueErrorChanged);
        // Passes on the underlying error, so saveRide() shows its text and not that of the
        // wrapper.
        std::rethrow_exception(refused.underlying);
    }
    auto reviews = pendingReviews;
    reviews.erase(id);
    setPendingReviews(std::move(reviews));
    if (!summary->isSimulation) {
        const auto& account = rideOutbox.velmora;
        sendEvent("ride_saved",
                  {{"active_min", static_cast<std::int64_t>(whole(summary->duration) / 60)},
                   {"strava", account && account->stravaConnected().value_or(false)},
                   {"velmora_sync", account && account->isSignedIn()},
                   {"intervals", rideOutbox.intervals && rideOutbox.intervals->isConnected()}});
    }
}

// Empty means that nothing failed, which includes the case where keepRide() had nothing to do.
std::optional<std::string> ActiveRideController::saveRide(const std::string& id)
{
    try {
        keepRide(id);
        return std::nullopt;
    } catch (const std::exception& error) {
        return std::string("Could not save ride: ") + error.what();
    }
}

void ActiveRideController::discardRide(const std::string& id)
{
    if (!pendingReviews.contains(id) || !history)
        return;
    // start() puts a ride on the pending list at once, so the check above does not protect the
    // ride in progress; this one does.
    if (underway() && rideSession && rideSession->rideID == id)
        return;
    // The ID prefix decides only when no summary can be read.
    bool simulated = id.starts_with("simulation-");
    try {
        if (auto summary = history->summary(id))
            simulated = summary->isSimulation;
    } catch (...) {
        FailureNote::caught("read summary of deleted ride");
    }
    // If deleting the row throws, the file and the review entry are still there.
    history->deleteRide(id);
    if (recorder) {
        const auto file = recorder->fileURL(id);
        std::error_code missing;
        if (std::filesystem::exists(file, missing))
            std::filesystem::remove(file);
    }
    auto reviews = pendingReviews;
    reviews.erase(id);
    setPendingReviews(std::move(reviews));
    if (completed && completed->summary.id == id)
        setCompletedRide(std::nullopt);
    if (!simulated)
        sendEvent("ride_discarded", {});
}

// --- Launch recovery

std::optional<std::string> ActiveRideController::recoverAtLaunch()
{
    static constexpr std::string_view keptNotice = "Your previous ride could not be resumed. Its saved data has been kept.";
    static constexpr std::string_view noDataNotice = "Your previous ride could not be resumed. No data had been saved.";
    std::optional<std::string> notice;
    std::optional<std::string> storedRide;
    try {
        if (auto record = sessionStore->load()) {
            // Kept apart because restoreIfNeeded() may clear the record, and the ID is needed for
            // the checks below.
            storedRide = record->rideID;
            const bool found = restoreIfNeeded();
            // Found but still idle means the ride was neither resumed nor finished. The notice is
            // provisional and may be replaced further down.
            if (found && currentStatus == Status::idle)
                notice = std::string(keptNotice);
        }
    } catch (const std::exception& error) {
        qCCritical(rideStartupLog, "Could not read the active ride session: %s", error.what());
    }
    // A record that did not read at all is a ride that could not be resumed, and is told as one.
    const bool recordSetAside = sessionStore->takeSetAside();
    if (!recorder || !history) {
        if (persistenceError)
            return "Ride storage is unavailable: " + *persistenceError;
        return notice;
    }
    std::set<std::string> excluded;
    // A resumed ride is still listed as recording. Without this the recovery would close it while
    // it runs.
    if (underway() && storedRide)
        excluded.insert(*storedRide);
    const auto recovered = recoverInterruptedRides(
        *history, *recorder, excluded, [this](const std::string& id) { markRideForReview(id); },
        [&notice](const std::exception& error) {
            qCCritical(rideStartupLog, "Could not recover a ride: %s", error.what());
            notice = "A previously interrupted ride could not be recovered.";
        });
    // Rides given up as interrupted left the history's review list; the controller's follows.
    if (!recovered.empty()) {
        try {
            const auto stillPending = history->pendingReviewIDs();
            auto reviews = pendingReviews;
            for (const auto& id : recovered)
                if (!stillPending.contains(id))
                    reviews.erase(id);
            setPendingReviews(std::move(reviews));
        } catch (...) {
            FailureNote::caught("read the rides waiting for review");
            // The list stays as it was; it is read again with the next rider's model.
        }
    }
    if (recordSetAside && !notice) {
        // Kept when one of the recovered rides reached the history.
        bool kept = false;
        for (const auto& id : recovered) {
            try {
                kept = kept || history->summary(id).has_value();
            } catch (...) {
                FailureNote::caught("read summary of recovered ride");
            }
        }
        // The record set aside gives no ID here, so one recovered ride with a summary is enough to
        // say "kept".
        notice = kept ? std::string(keptNotice) : std::string(noDataNotice);
    }
    const bool storedRecovered =
        storedRide && std::find(recovered.begin(), recovered.end(), *storedRide) != recovered.end();
    if (storedRecovered && notice == keptNotice) {
        // "Kept" only holds when the ride reached the history; a file without a whole second (a
        // torn header) was given up and deleted.
        try {
            if (!history->summary(*storedRide))
                notice = std::string(noDataNotice);
        } catch (...) {
            FailureNote::caught("read summary of recovered ride");
        }
    }
    // The marker goes only once the recovery has dealt with the ride; left in place, it would be
    // found again at the next launch.
    if (storedRecovered) {
        try {
            sessionStore->clear(*storedRide);
        } catch (...) {
            FailureNote::caught("clear recovered ride marker");
            return "Your recovered ride is in History. Its recovery marker could not be cleared.";
        }
    }
    return notice;
}

} // namespace tarvik
