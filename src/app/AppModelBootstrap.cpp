/*
 * Takes an opened rider's model from launch to its first reload, and then leaves the background
 * work running. History warming and the TrainingPeaks sync start first, a LaunchGate bounds the
 * wait, and ride recovery and library seeding happen before the gate is awaited. Queued rides, the
 * onboarding report and the Intervals.icu check follow the reload, so they do not delay the first
 * screen. Tasks hold the model through a shared pointer, and the entry points for later calls
 * check whether it was shut down.
 */
#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/LaunchGate.h"
#include "app/RiderAccountsLog.h"
#include "foundation/FailureNote.h"
#include "foundation/qt/WaitAtMost.h"
#include "library/LibrarySync.h"
#include "ride/recording/cache/HistoryCache.h"
#include "ride/recording/outbox/RideOutbox.h"

namespace tarvik {

QCoro::Task<> AppModel::bootstrap()
{
    // Held in the coroutine's frame, so the model outlives each suspension even if its owner lets
    // go of it.
    const auto self = shared_from_this();
    Scheduler& scheduler = *env.scheduler;

    // The history is marked warm even if the account's rides could not be refreshed, because
    // warmHistory handles that failure itself.
    TaskHandle<>::start([self]() -> QCoro::Task<> {
        co_await self->warmHistory();
        self->setHistoryWarm(true);
    });
    const auto trainingPeaks = TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->syncTrainingPeaks(true); });
    // Made before the recovery and the seeding, so its limits run from about now.
    const LaunchGate gate(self, trainingPeaks, scheduler);

    const std::optional<std::string> recovered = recoverRideAtLaunch();
    dropDemoDevicesIfNotOffered();

    // Stays false if the cache cannot be inspected, so the launch does not seed a library whose
    // state is unknown.
    bool cacheEmpty = false;
    try {
        cacheEmpty = env.libraryCache.isEmpty();
    } catch (const std::exception& error) {
        qCCritical(startupLog, "Could not inspect workout cache: %s", describeError(error).c_str());
    }
    if (cacheEmpty) {
        const LibrarySync seeding {env.remoteLibrary, env.libraryCache, LibrarySync::houseAuthor};
        const auto seeded = TaskHandle<>::start([seeding]() -> QCoro::Task<> { co_await seeding.sync(); });
        // The result is ignored on purpose: the launch goes on whether the seeding finished within
        // its limit or not.
        [[maybe_unused]] const bool seededInTime = co_await waitAtMost(seeded, librarySeedLimit, scheduler);
    }

    co_await gate.wait();
    reload();
    // Set after the reload, so that the news of a recovered ride is what stands at the end.
    if (recovered)
        setStartupMessage(recovered);

    // Left running: a sending pass over the rides still queued (a crash or a closed app may have
    // left some), the onboarding report, and the Intervals.icu connection check with the pull of
    // the chosen profile fields (its failures wait for the next check).
    retryRideOutbox();
    TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->reportOnboarding(); });
    TaskHandle<>::start([self]() -> QCoro::Task<> {
        auto checking = self->intervals().syncConnection();
        co_await checking;
        try {
            auto pulling = self->intervals().pullProfile();
            co_await pulling;
        } catch (const std::exception& error) {
            qCInfo(startupLog, "Intervals.icu profile pull deferred: %s", describeError(error).c_str());
        }
    });
}

// The pending mark is removed only after the server took the report. Signed out, unreadable or
// refused, the mark stays and a later call tries again.
QCoro::Task<> AppModel::reportOnboarding()
{
    const auto self = shared_from_this();
    if (self->shutDown)
        co_return;
    const auto session = self->env.velmoraSync->session();
    std::optional<std::string> pending;
    try {
        pending = self->env.riderDefaults->read(onboardingReportPendingKey);
    } catch (const std::exception& error) {
        qCInfo(startupLog, "Onboarding report deferred: %s", describeError(error).c_str());
        co_return;
    }
    // An absent mark compares unequal to "true" as well, so one test covers missing and other
    // values.
    if (pending != "true" || !session)
        co_return;
    std::optional<std::string> failure;
    try {
        co_await self->client->reportOnboardingCompleted(*session);
    } catch (const std::exception& error) {
        failure = describeError(error);
    }
    if (failure) {
        qCInfo(startupLog, "Onboarding report deferred: %s", failure->c_str());
        co_return;
    }
    try {
        // If the removal fails, the mark remains and the report is sent once more later.
        self->env.riderDefaults->remove(onboardingReportPendingKey);
    } catch (const std::exception& error) {
        qCInfo(startupLog, "Onboarding report deferred: %s", describeError(error).c_str());
    }
}

void AppModel::retryRideOutbox()
{
    if (shutDown)
        return;
    // The pass holds the model, as the bootstrap's other tasks do.
    const RideOutbox outbox {env.rideHistory, env.velmoraSync, env.intervalsUploader, nullptr};
    TaskHandle<>::start([self = shared_from_this(), outbox]() -> QCoro::Task<> {
        auto pass = outbox.retry();
        co_await pass;
    });
}

// Limits how often passes start without losing a nudge. If the spacing were 10 s, nudges at 0, 3
// and 5 s would give a pass at 0, a timer set at 3 for the remaining 7 s, and nothing new at 5,
// since the timer already covers it.
void AppModel::nudgeRideOutbox()
{
    if (shutDown || outboxNudge.holdsWork())
        return;
    const double now = env.scheduler->continuousSeconds();
    if (!outboxNudgedAt || now - *outboxNudgedAt >= outboxNudgeSeconds) {
        outboxNudgedAt = now;
        retryRideOutbox();
        return;
    }
    outboxNudge = env.scheduler->after(*outboxNudgedAt + outboxNudgeSeconds - now, [this] {
        // Releases the fired timer, or holdsWork could go on turning later nudges away.
        outboxNudge.cancel();
        outboxNudgedAt = env.scheduler->continuousSeconds();
        retryRideOutbox();
    });
}

// Warms the rides on this device first, then the account's. Signed out, it ends after the local
// part.
QCoro::Task<> AppModel::warmHistory()
{
    const auto self = shared_from_this();
    if (self->env.rideHistory) {
        auto local = HistoryCache::preloadLocal(self->env.rideHistory, warmHistoryCount);
        co_await local;
    }
    if (!self->env.velmoraSync->session())
        co_return;
    try {
        auto refreshing = HistoryCache::refresh(self->env.velmoraSync);
        co_await refreshing;
    } catch (const std::exception&) {
        FailureNote::caught("refresh the account's rides");
        // The history screens load the account's rides themselves when they open.
    }
    // At most warmHistoryCount ids. With no account page in the cache the list stays empty and
    // there is no trace to wait for.
    std::vector<std::string> ids;
    if (const auto& remote = HistoryCache::remote()) {
        for (const auto& item : remote->items) {
            if (ids.size() == std::size_t(warmHistoryCount))
                break;
            ids.push_back(item.id);
        }
    }
    auto traces = HistoryCache::awaitTraces(std::move(ids));
    co_await traces;
}

// A failed check is only logged, so callers can await this without handling errors.
QCoro::Task<> AppModel::loadConnections()
{
    const auto self = shared_from_this();
    try {
        co_await self->env.velmoraSync->refreshConnections(self->client);
    } catch (const std::exception&) {
        FailureNote::caught("check connections at start");
        qCInfo(startupLog, "Connection check deferred to Settings");
    }
}

IntervalsSync& AppModel::intervals()
{
    // Made on first use with a weak pointer, so that model and sync do not keep each other alive.
    // weak_from_this is empty inside a constructor, so this must not be called from there.
    if (!intervalsSync)
        intervalsSync = std::make_unique<IntervalsSync>(weak_from_this());
    return *intervalsSync;
}

} // namespace tarvik
