/*
 * Exports a ride to Strava through the backend and keeps the last known export state of a ride for
 * later reads. A send first syncs the ride to get its activity id, then requests the export and
 * polls it, storing the answers through recordStravaExport. The coroutines take a copy of the
 * session and a QPointer to the object before they suspend; before they store a reply they test
 * the pointer and then call check, so a reply cannot land in a destroyed object or under another
 * account.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "foundation/CancellationError.h"
#include "foundation/Sleep.h"

#include <QPointer>

namespace tarvik {

QCoro::Task<> VelmoraRideSync::sendToStrava(std::string rideID)
{
    if (!current)
        throw VelmoraSyncError::disconnected();
    if (history && history->pendingReviewIDs().contains(rideID))
        throw VelmoraSyncError::message("Save this ride before sending it to Strava.");
    // A ride of another account is refused, but an outbox that no account owns yet passes;
    // refreshStravaExport is stricter and wants an owner.
    if (box.foreign.contains(rideID) || (box.account && *box.account != current->userID))
        throw VelmoraSyncError::accountChanged();
    if (history && history->simulationIDs().contains(rideID))
        throw VelmoraSyncError::message("Simulated rides cannot be uploaded to Strava.");
    // A second call for a ride already under way ends quietly, without an error and without
    // waiting for the first.
    if (sending.contains(rideID))
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto service = this->service;
    auto scheduler = clockAndTimers;
    auto rides = sending;
    rides.insert(rideID);
    setSending(std::move(rides));
    // The error is held back so that the ride leaves the sending set on success and failure alike;
    // otherwise a later send would return at once.
    std::exception_ptr failed;
    try {
        auto syncing = syncNow(rideID, 12, account);
        const std::optional<std::string> activity = co_await syncing;
        if (!activity)
            throw VelmoraSyncError::message("tarvik is still processing this ride. Try again in a minute.");
        auto asking = service->requestStravaExport(*activity, account);
        VelmoraStravaExport state = co_await asking;
        if (!self)
            throw CancellationError();
        self->check(account);
        self->recordStravaExport(state, rideID);
        // Fifteen waits of 2.0 make 30 at most. A state that is neither queued nor uploading ends
        // the loop before its first wait, and one still pending after the last poll is no error:
        // it stays recorded for a later refreshStravaExport.
        for (int poll = 0; poll < 15; ++poll) {
            if (state.status != VelmoraStravaExport::Status::queued && state.status != VelmoraStravaExport::Status::uploading)
                break;
            const bool slept = co_await sleepFor(*scheduler, 2.0, self->lifetime.token());
            if (!slept || !self)
                throw CancellationError();
            auto reading = service->stravaExport(*activity, account);
            state = co_await reading;
            if (!self)
                throw CancellationError();
            self->check(account);
            self->recordStravaExport(state, rideID);
        }
        if (state.status == VelmoraStravaExport::Status::failed)
            throw VelmoraSyncError::message(state.error ? VelmoraClient::stravaReason(*state.error)
                                                        : "Strava did not accept this ride. Try again.");
    } catch (...) {
        failed = std::current_exception();
    }
    if (self) {
        // Read afresh, since other rides may have joined or left the set during the waits.
        auto remaining = self->sending;
        remaining.erase(rideID);
        self->setSending(std::move(remaining));
    }
    if (failed)
        std::rethrow_exception(failed);
}

QCoro::Task<> VelmoraRideSync::refreshStravaExport(std::string rideID)
{
    if (!current || !box.account || *box.account != current->userID)
        co_return;
    const auto e = entry(rideID);
    if (!e || !e->activityID)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto service = this->service;
    auto reading = service->stravaExport(*e->activityID, account);
    const VelmoraStravaExport state = co_await reading;
    if (!self)
        throw CancellationError();
    self->check(account);
    self->recordStravaExport(state, rideID);
}

std::optional<Date> VelmoraRideSync::stravaUploadedAt(const std::string& rideID) const
{
    const auto it = exports.find(rideID);
    if (it == exports.end() || it->second.status != VelmoraStravaExport::Status::uploaded)
        return std::nullopt;
    return it->second.uploadedAt;
}

void VelmoraRideSync::recordStravaExport(const VelmoraStravaExport& state, const std::string& rideID)
{
    auto states = exports;
    states[rideID] = state;
    setStravaExports(std::move(states));
}

QCoro::Task<> VelmoraRideSync::refreshConnections(std::shared_ptr<VelmoraClient> client)
{
    if (!current || !client)
        co_return;
    const QPointer<VelmoraRideSync> self(this);
    const VelmoraSession account = *current;
    auto loading = client->integrationSnapshot(account);
    VelmoraIntegrationSnapshot snapshot = co_await loading;
    if (!self)
        throw CancellationError();
    // Throws if the session changed during the request, so one account's connections are not shown
    // under another.
    self->check(account);
    self->integrationConnections->setSnapshot(std::move(snapshot));
}

} // namespace tarvik
