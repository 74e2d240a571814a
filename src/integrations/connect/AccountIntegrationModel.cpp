/*
 * Drives one service's connection for the signed-in rider and emits changed() as its status,
 * record, error or busy flag moves. load() refreshes the shared snapshot in the ride sync and
 * derives record and status from it. connect() and disconnect() run the backend work, then await
 * the caller's reload; they do not set the new connection state themselves. The busy flag keeps
 * those two from overlapping. The awaits can outlive this object, so each is followed by a check
 * that it still exists.
 */
#include "integrations/connect/AccountIntegrationModel.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "foundation/Clock.h"
#include "foundation/Error.h"
#include "foundation/FailureNote.h"
#include "foundation/KeyValueStore.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/StravaCapacity.h"
#include "integrations/StravaError.h"
#include "integrations/connect/IntegrationConnect.h"

namespace tarvik {

AccountIntegrationModel::AccountIntegrationModel(RideIntegration kind, VelmoraRideSync* sync, std::shared_ptr<VelmoraClient> client,
                                                 std::shared_ptr<BrowserAuthenticating> authenticator, QObject* parent)
    : QObject(parent), kind(kind), sync(sync), client(std::move(client)),
      authenticator(std::move(authenticator))
{
    if (!sync || !sync->session()) {
        current = Status::velmoraRequired;
        // Even without a session, a record from the snapshot is kept for display; load() is what
        // clears it.
        if (sync)
            record = snapshotRecord();
        return;
    }
    // Only a known connection shows before the first load; a reconnect waits for a fresh look.
    record = snapshotRecord();
    const auto& snapshot = sync->connections().snapshot();
    current = snapshot && integrationState(*snapshot, kind) == IntegrationState::connected ? Status::connected : Status::loading;
}

// A missing or unknown text comes out as not connected, so a new backend state never shows as a
// working connection.
AccountIntegrationModel::Status AccountIntegrationModel::status(const std::optional<std::string>& state)
{
    switch (integrationState(state)) {
    case IntegrationState::connected: return Status::connected;
    case IntegrationState::reconnectRequired: return Status::reconnectRequired;
    case IntegrationState::notConnected: return Status::notConnected;
    }
    return Status::notConnected;
}

// Returns a copy, because the pointer found leads into a snapshot that a later refresh may
// replace.
std::optional<VelmoraIntegrationConnection> AccountIntegrationModel::snapshotRecord() const
{
    if (!sync)
        return std::nullopt;
    const auto& snapshot = sync->connections().snapshot();
    if (!snapshot)
        return std::nullopt;
    if (const auto* found = integrationConnection(*snapshot, kind))
        return *found;
    return std::nullopt;
}

// Both are needed to set the mark on a refusal; clearing it in load() needs only the store.
// Without this call the model works but remembers nothing.
void AccountIntegrationModel::remembersCapacity(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Clock> clock)
{
    capacityDefaults = std::move(defaults);
    capacityClock = std::move(clock);
}

void AccountIntegrationModel::setError(std::optional<std::string> value)
{
    // An unchanged value emits nothing, so listeners are not woken for it.
    if (failure == value)
        return;
    failure = std::move(value);
    emit changed();
}

void AccountIntegrationModel::setConnecting(bool value)
{
    setBusy(value);
}

void AccountIntegrationModel::set(Status value)
{
    if (current == value)
        return;
    current = value;
    emit changed();
}

void AccountIntegrationModel::setBusy(bool value)
{
    if (busy == value)
        return;
    busy = value;
    emit changed();
}

void AccountIntegrationModel::setConnection(std::optional<VelmoraIntegrationConnection> value)
{
    record = std::move(value);
    // Emitted without comparing, so every successful load() signals at least once even when
    // nothing moved.
    emit changed();
}

// Gives true only after a refresh whose result was taken over. A cancelled load or a changed
// account gives false and leaves status and error as they were.
QCoro::Task<bool> AccountIntegrationModel::load()
{
    if (!sync || !sync->session() || !client) {
        set(Status::velmoraRequired);
        setConnection(std::nullopt);
        setError(std::nullopt);
        co_return false;
    }
    const QPointer<AccountIntegrationModel> self(this);
    std::optional<std::string> text;
    try {
        // Made before it is awaited: no temporaries in an await.
        auto refreshing = sync->refreshConnections(client);
        co_await refreshing;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return false;
    } catch (const VelmoraSyncError& error) {
        // The answer belongs to an account that is no longer current, so it is not shown as an
        // error to the new one.
        if (error == VelmoraSyncError::accountChanged())
            co_return false;
        text = error.description();
    } catch (const std::exception& error) {
        text = describe(error);
    }
    // Checked before any member is touched. With sync gone, snapshotRecord() would give none and
    // read as not connected.
    if (!self || !sync)
        co_return false;
    if (text) {
        // A status that no longer holds (still loading, or asking a rider who has signed in
        // since to sign in) reads as not connected; a known connection stays as it was.
        if (current == Status::loading || current == Status::velmoraRequired)
            set(Status::notConnected);
        setError(text);
        co_return false;
    }
    const std::optional<VelmoraIntegrationConnection> found = snapshotRecord();
    // The record is set ahead of the status, so a listener woken by the status finds the matching
    // record.
    setConnection(found);
    set(found ? status(found->status) : Status::notConnected);
    setError(std::nullopt);
    // A working Strava connection disproves the mark, so it is removed instead of being left to
    // its three days.
    if (kind == RideIntegration::strava && current == Status::connected && capacityDefaults) {
        try {
            StravaCapacity::clear(*capacityDefaults);
        } catch (const std::exception&) {
            FailureNote::caught("clear the Strava capacity mark");
            // The mark runs out on its own after three days.
        }
    }
    co_return true;
}

// Failures end up in the error text, and the failed callback also gets the exception. Cancelling
// ends quietly, with no error and no callback.
QCoro::Task<> AccountIntegrationModel::connect(std::function<QCoro::Task<>()> reload, std::function<void(const std::exception&)> failed,
                                               CancelToken token)
{
    // Copied into the coroutine, so the flow keeps the account it began with even if the rider
    // signs out meanwhile.
    const std::optional<VelmoraSession> account = sync ? sync->session() : std::nullopt;
    if (!account || !client) {
        set(Status::velmoraRequired);
        co_return;
    }
    // A second call while a connect or disconnect runs returns at once without an error.
    if (!authenticator || busy)
        co_return;
    setBusy(true);
    setError(std::nullopt);
    const QPointer<AccountIntegrationModel> self(this);
    // The lambda holds its own guarded pointer rather than this, so it can report no session after
    // either object is gone.
    const QPointer<VelmoraRideSync> session = sync;
    std::optional<std::string> text;
    try {
        auto flow = IntegrationConnect::connect(
            kind, *account, [session]() -> std::optional<VelmoraSession> { return session ? session->session() : std::nullopt; },
            *client, *authenticator, token);
        co_await flow;
        if (!self)
            co_return;
        // A cancel that arrives just as the flow finishes still counts, and the reload is skipped.
        if (token.isCancelled())
            throw CancellationError();
        if (reload) {
            auto reloading = reload();
            co_await reloading;
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const StravaError& error) {
        if (self && capacityDefaults && capacityClock) {
            try {
                StravaCapacity::markFull(*capacityDefaults, capacityClock->now());
            } catch (const std::exception&) {
                FailureNote::caught("keep the Strava capacity mark");
                // Unremembered, the next connect simply asks Strava again.
            }
        }
        if (self && failed)
            failed(error);
        text = error.description();
    } catch (const std::exception& error) {
        if (self && failed)
            failed(error);
        text = describe(error);
    }
    // The failed callback may have destroyed this object, hence another look before its members
    // are used.
    if (!self)
        co_return;
    // The error is set before busy drops, so a listener that waits for the end already sees the
    // reason.
    if (text)
        setError(text);
    setBusy(false);
}

QCoro::Task<> AccountIntegrationModel::disconnect(std::function<QCoro::Task<>()> reload)
{
    // Unlike connect(), a missing session here changes nothing, not even the status.
    const std::optional<VelmoraSession> account = sync ? sync->session() : std::nullopt;
    if (!account || !client || busy)
        co_return;
    setBusy(true);
    setError(std::nullopt);
    const QPointer<AccountIntegrationModel> self(this);
    std::optional<std::string> text;
    try {
        // The inner try covers only the removal, so the same error from the reload would still be
        // reported.
        try {
            auto removing = client->disconnectIntegration(kind, *account);
            co_await removing;
        } catch (const VelmoraSyncError& error) {
            // Already gone at the backend: what the rider asked for.
            if (!error.is(VelmoraSyncError::Kind::activityNotFound))
                throw;
        }
        if (!self)
            co_return;
        // Runs after an already-gone connection too, so the shown state can catch up with the
        // backend.
        if (reload) {
            auto reloading = reload();
            co_await reloading;
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        text = describe(error);
    }
    if (!self)
        co_return;
    if (text)
        setError(text);
    setBusy(false);
}

} // namespace tarvik
