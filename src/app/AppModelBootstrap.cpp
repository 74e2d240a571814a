#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/LaunchGate.h"
#include "app/RiderAccountsLog.h"
#include "foundation/qt/WaitAtMost.h"
#include "library/LibrarySync.h"

namespace tarvik {

QCoro::Task<> AppModel::bootstrap()
{
    const auto self = shared_from_this();
    Scheduler& scheduler = *env.scheduler;

    TaskHandle<>::start([self]() -> QCoro::Task<> {
        co_await self->warmHistory();
        self->setHistoryWarm(true);
    });
    const auto trainingPeaks = TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->syncTrainingPeaks(true); });
    // Made before the recovery and the seeding, so its limits run from about now.
    const LaunchGate gate(self, trainingPeaks, scheduler);

    const std::optional<std::string> recovered = recoverRideAtLaunch();
    dropDemoDevicesIfNotOffered();

    bool cacheEmpty = false;
    try {
        cacheEmpty = env.libraryCache.isEmpty();
    } catch (const std::exception& error) {
        qCCritical(startupLog, "Could not inspect workout cache: %s", describeError(error).c_str());
    }
    if (cacheEmpty) {
        const LibrarySync seeding {env.remoteLibrary, env.libraryCache, libraryAuthor};
        const auto seeded = TaskHandle<>::start([seeding]() -> QCoro::Task<> { co_await seeding.sync(); });
        [[maybe_unused]] const bool seededInTime = co_await waitAtMost(seeded, librarySeedLimit, scheduler);
    }

    co_await gate.wait();
    reload();
    if (recovered)
        setStartupMessage(recovered);

    // Left running: the onboarding report, and the Intervals.icu connection check with the pull of
    // the chosen profile fields (its failures wait for the next check).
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
        self->env.riderDefaults->remove(onboardingReportPendingKey);
    } catch (const std::exception& error) {
        qCInfo(startupLog, "Onboarding report deferred: %s", describeError(error).c_str());
    }
}

QCoro::Task<> AppModel::warmHistory()
{
    // The history cache of the history screens fills itself once those screens exist; until then
    // nothing is preloaded.
    co_return;
}

QCoro::Task<> AppModel::loadConnections()
{
    const auto self = shared_from_this();
    try {
        co_await self->env.velmoraSync->refreshConnections(self->client);
    } catch (const std::exception&) {
        qCInfo(startupLog, "Connection check deferred to Settings");
    }
}

IntervalsSync& AppModel::intervals()
{
    if (!intervalsSync)
        intervalsSync = std::make_unique<IntervalsSync>(weak_from_this());
    return *intervalsSync;
}



} // namespace tarvik
