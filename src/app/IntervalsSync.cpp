/*
 * Turns the signed-in session into a stored connected flag, and pulls profile fields when that
 * flag allows it. Both coroutines first lock the weak app model and end quietly when it is gone;
 * the shared pointer then keeps it alive across their suspensions. The remembered account gates
 * the check, and the repository carries its result to the pull.
 */
#include "app/IntervalsSync.h"

#include "app/AppModel.h"
#include "app/AppModelLog.h"
#include "app/RiderAccountsLog.h"
#include "app/AthleteProfileSource.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/IntegrationConnections.h"

namespace tarvik {

QCoro::Task<> IntervalsSync::syncConnection()
{
    const auto app = model.lock();
    if (!app)
        co_return;
    const AppEnvironment& env = app->environment();
    const auto session = env.velmoraSync->session();
    if (!session || checkedFor == session->userID)
        co_return;
    // Set before the first suspension, so a second call for the same account during the wait
    // returns at once.
    checkedFor = session->userID;
    try {
        auto refreshing = env.velmoraSync->refreshConnections(app->profileClient());
        co_await refreshing;
    } catch (const std::exception& error) {
        checkedFor.reset();
        qCInfo(startupLog, "Intervals.icu connection check deferred: %s", describeError(error).c_str());
        co_return;
    }
    // Any other state, or none, counts as not connected: reconnect_required stores false.
    const bool connected =
        env.velmoraSync->connections().state(RideIntegration::intervals) == std::optional(IntegrationState::connected);
    try {
        env.intervalsRepository.setConnected(connected);
    } catch (const std::exception& error) {
        checkedFor.reset();
        qCInfo(startupLog, "Intervals.icu connection check deferred: %s", describeError(error).c_str());
        co_return;
    }
    if (!connected || !app->profileClient())
        co_return;
    try {
        auto reconciling = env.intervalsRepository.syncAccountSettings(*app->profileClient(), *session);
        co_await reconciling;
    } catch (const std::exception& error) {
        // The account stays marked as checked, so a failed reconcile is not repeated by the next
        // call, and the upload run below still starts.
        qCInfo(startupLog, "Intervals.icu settings kept from the last check: %s", describeError(error).c_str());
    }
    // Not awaited: the check ends without waiting for the uploads.
    if (const auto uploader = env.intervalsUploader)
        TaskHandle<>::start([uploader]() -> QCoro::Task<> { co_await uploader->retryPending(RideSendRun::immediate); });
}

QCoro::Task<std::optional<AthleteProfile>> IntervalsSync::pullProfile()
{
    const auto app = model.lock();
    if (!app)
        co_return std::nullopt;
    const LocalIntervalsIcuRepository& repository = app->environment().intervalsRepository;
    const AthleteProfileFields fields = repository.localPreferences().profileSync;
    if (fields.empty() || !repository.isConnected())
        co_return std::nullopt;
    const AthleteProfileSource source(RideIntegration::intervals, *app);
    auto pulling = source.pull(fields);
    co_return co_await pulling;
}

} // namespace tarvik
