/*
 * Finishes onboarding and keeps the first ride's state, with a signal only on a real change.
 * Completion is stored before the phase turns ready, and the profile sync and the report start
 * last.
 */
#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/RiderAccountsLog.h"
#include "diagnostics/SupportLog.h"
#include "foundation/KeyValueStoreJson.h"

namespace tarvik {

void AppModel::completeOnboarding()
{
    // Onboarding cannot end without an FTP.
    if (ftp.entries.empty())
        return;
    env.store()->write(onboardingCompletedKey, "1");
    // Sent only while analytics runs and the rider opted in.
    if (env.analytics)
        env.analytics->record("onboarding_completed");
    setPhase(Phase::ready);
    if (env.velmoraSync->session()) {
        try {
            // Written before the tasks below start, because reportOnboarding sends only when it
            // finds this mark. It also lets a failed report be repeated at the next launch.
            env.riderDefaults->write(onboardingReportPendingKey, "true");
        } catch (const std::exception& error) {
            qCInfo(startupLog, "Onboarding report not marked: %s", describeError(error).c_str());
        }
    }
    const auto self = shared_from_this();
    TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->syncProfile(); });
    TaskHandle<>::start([self]() -> QCoro::Task<> { co_await self->reportOnboarding(); });
}

void AppModel::setFirstRide(std::optional<CatalogWorkout> value)
{
    if (firstRideWorkout == value)
        return;
    firstRideWorkout = std::move(value);
    emit firstRideChanged();
}

void AppModel::setFirstRideExit(std::optional<FirstRideExit> value)
{
    if (onboardingExit == value)
        return;
    onboardingExit = value;
    emit firstRideExitChanged();
}

} // namespace tarvik
