/*
 * Ties a rider's model to the life of its view: it streams the support log, runs a repeating sync
 * while the app is active, and reacts when the account changes. Qt's application states become
 * phases that start or stop the loop, and going to the background also flushes the ride and the
 * log. appeared() connects the model's signals, which reach accountChanged() only when the account
 * signature really differs. Work that waits holds the model, not this object, which may go first.
 */
#include "app/RiderAppLifecycle.h"

#include "app/RiderAccounts.h"
#include "foundation/Sleep.h"
#include "diagnostics/live/SupportLogStreamer.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"

namespace tarvik {

RiderAppLifecycle::RiderAppLifecycle(std::shared_ptr<AppModel> model, QObject* parent)
    : QObject(parent), rider(std::move(model)), syncedAccount(rider->syncableAccount())
{
}

RiderAppLifecycle::~RiderAppLifecycle()
{
    stopSyncLoop();
}

void RiderAppLifecycle::setAccounts(RiderAccounts* accounts)
{
    riders = accounts;
}

QCoro::Task<> RiderAppLifecycle::opened()
{
    const auto model = rider;
    if (riders)
        riders->noteName(*model);
    // The shared streamer keeps these functions beyond this call, so they hold the model weakly
    // and answer with nothing once it is gone or shut down.
    const std::weak_ptr<AppModel> weak = model;
    SupportLogStreamer::shared().follow(
        [weak]() -> std::optional<VelmoraSession> {
            const auto held = weak.lock();
            if (!held || held->isShutDown())
                return std::nullopt;
            const auto& sync = held->velmoraSync();
            if (sync.authenticationRequired() || sync.inviteState())
                return std::nullopt;
            return sync.session();
        },
        [weak]() -> std::optional<std::string> {
            const auto held = weak.lock();
            if (!held || held->isShutDown() || !held->velmoraSync().session())
                return std::nullopt;
            return held->velmoraSync().session()->userID;
        });
    // The model, not the lifecycle, is held across the wait: the view may drop the lifecycle.
    co_await model->velmoraSync().refreshSession();
}

void RiderAppLifecycle::enter(Phase phase)
{
    const std::optional<Phase> previous = current;
    current = phase;
    switch (phase) {
    case Phase::active:
        // The first phase after construction is no return to the foreground; going from background
        // or inactive to active is.
        if (previous && *previous != Phase::active)
            rider->markRideForeground();
        startSyncLoop();
        return;
    case Phase::background:
        // The ride is flushed before anything else is done on the way to the background.
        rider->flushRideAtRiskMoment();
        SupportLogStreamer::shared().flush();
        stopSyncLoop();
        return;
    case Phase::inactive:
        stopSyncLoop();
        return;
    }
}

void RiderAppLifecycle::enterApplicationState(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: enter(Phase::active); return;
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended: enter(Phase::background); return;
    case Qt::ApplicationInactive: enter(Phase::inactive); return;
    }
}

void RiderAppLifecycle::appeared()
{
    // A set signature also means the signals are connected, so a view that appears again does not
    // connect them twice.
    if (!lastSignature) {
        lastSignature = accountSignature();
        const auto changed = [this] { noteSignature(); };
        connect(&rider->velmoraSync(), &VelmoraRideSync::sessionChanged, this, changed);
        connect(&rider->velmoraSync(), &VelmoraRideSync::inviteStateChanged, this, changed);
        connect(rider.get(), &AppModel::riderDetailsChanged, this, changed);
    }
    // The lifecycle may go with its view before the refresh ends; the task holds only the model.
    const QPointer<RiderAppLifecycle> self = this;
    TaskHandle<>::start([self]() -> QCoro::Task<> {
        if (self)
            co_await self->opened();
    });
}

void RiderAppLifecycle::noteSignature()
{
    auto signature = accountSignature();
    // Several signals can report one change. The first stores the new signature, and the rest find
    // it equal and stop.
    if (signature == *lastSignature)
        return;
    lastSignature = std::move(signature);
    accountChanged();
}

void RiderAppLifecycle::disappeared()
{
    stopSyncLoop();
}

RiderAppLifecycle::AccountSignature RiderAppLifecycle::accountSignature() const
{
    return {rider->velmoraSync().session(), rider->riderDetails(), rider->syncableAccount()};
}

void RiderAppLifecycle::accountChanged()
{
    if (riders)
        riders->sessionChanged();
    if (riders)
        riders->noteName(*rider);
    const auto account = rider->syncableAccount();
    if (account == syncedAccount)
        return;
    // Stored even when empty: after a sign-out, the same account signing in again differs from it
    // and is synced anew.
    syncedAccount = account;
    if (!account)
        return;
    TaskHandle<>::start([model = rider]() -> QCoro::Task<> { co_await model->syncAccount(); });
}

void RiderAppLifecycle::startSyncLoop()
{
    // Entering the active phase twice keeps the one loop that is running.
    if (syncLoop || rider->isShutDown())
        return;
    syncLoop = TaskHandle<>::start([model = rider](CancelToken token) -> QCoro::Task<> {
        while (!token.isCancelled() && !model->isShutDown()) {
            // Each step is awaited in turn, so passes never overlap; a cancel is seen at the sleep.
            co_await model->velmoraSync().retryPending();
            if (const auto uploader = model->environment().intervalsUploader)
                co_await uploader->retryPending(RideSendRun::periodic);
            co_await model->syncProfile();
            co_await model->velmoraSync().checkStravaEarlierRides(model->profileClient());
            const bool slept = co_await sleepFor(model->scheduler(), syncInterval, token);
            // A false result means the sleep was cancelled, so the loop ends without another pass.
            if (!slept)
                co_return;
        }
    });
}

void RiderAppLifecycle::stopSyncLoop()
{
    if (!syncLoop)
        return;
    // Cancelling asks the loop to end, and clearing the handle lets startSyncLoop() start a new
    // one.
    syncLoop->cancel();
    syncLoop.reset();
}

} // namespace tarvik
