/*
 * Brings a signed-in rider's TrainingPeaks data up to date: connections, settings, planned
 * workouts if the rider shows them, then the calendar and the athlete profile. The rider may sign
 * out, change account or close the app while a request is pending, so the code looks at shutdown,
 * and after the settings and workout requests also at the session, before it goes on. Failed steps
 * are logged rather than passed to the caller. The sync time is stored only after the backend
 * requests succeed, so an earlier failure does not hold back the next attempt.
 */
#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/AthleteProfileSource.h"
#include "app/RiderAccountsLog.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/CancellationError.h"
#include "foundation/FailureNote.h"
#include "integrations/IntegrationConnections.h"
#include "integrations/IntegrationState.h"
#include "training/CalendarDay.h"

#include <charconv>

namespace tarvik {

namespace {

// The throttle's date, kept as seconds since the reference date; none when absent or unreadable.
std::optional<double> storedDate(KeyValueStore& store, const std::string& key)
{
    std::optional<std::string> text;
    try {
        text = store.read(key);
    } catch (const std::exception&) {
        FailureNote::caught("read TrainingPeaks setting");
        return std::nullopt;
    }
    if (!text)
        return std::nullopt;
    double at = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), at);
    // The whole text has to be a number: "800000000" is accepted, while "800000000x" is refused
    // because parsing stops before the end.
    if (ec != std::errc {} || end != text->data() + text->size())
        return std::nullopt;
    return at;
}

void deferred(const std::exception& error)
{
    qCInfo(startupLog, "TrainingPeaks sync deferred: %s", describeError(error).c_str());
}

} // namespace

QCoro::Task<> AppModel::syncTrainingPeaks(bool force)
{
    // Keeps the model alive while the coroutine is suspended; without it the model could be
    // destroyed during a co_await.
    const auto self = shared_from_this();
    if (self->shutDown || !self->env.velmoraSync->session())
        co_return;
    // A copy, because the sync object's session can change during the waits. The later
    // sessionUnchanged checks compare against it.
    const VelmoraSession session = *self->env.velmoraSync->session();
    KeyValueStore& defaults = *self->env.riderDefaults;
    // The key is made from the user, so a recent sync of one account does not hold back another.
    const std::string throttleKey = trainingPeaksSyncedKey(session.userID);
    if (!force) {
        // A date ahead of now counts as recent too.
        const auto last = storedDate(defaults, throttleKey);
        // With no stored date, or an unreadable one, the sync runs.
        if (last && self->env.scheduler->now().secondsSinceReferenceDate() - *last < trainingPeaksThrottleSeconds)
            co_return;
    }
    try {
        auto refreshing = self->env.velmoraSync->refreshConnections(self->client);
        co_await refreshing;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return;
    } catch (const std::exception& error) {
        deferred(error);
        co_return;
    }
    if (self->shutDown)
        co_return;
    const auto state = self->env.velmoraSync->connections().state(RideIntegration::trainingPeaks);
    const bool connected = state == IntegrationState::connected;
    try {
        defaults.write(trainingPeaksConnectedKey, connected ? "true" : "false");
    } catch (const std::exception& error) {
        // Unlike a failed request, a failed write of this flag does not end the sync.
        deferred(error);
    }
    if (!connected)
        co_return;

    std::optional<IntegrationSettings> settings;
    try {
        auto reading = self->client->trainingPeaksSettings(session);
        settings = co_await reading;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return;
    } catch (const std::exception& error) {
        deferred(error);
        co_return;
    }
    // The settings belong to the session that asked for them and must not be applied after a
    // change of account.
    if (!settings || self->shutDown || !self->sessionUnchanged(session))
        co_return;
    if (settings->showPlannedWorkouts) {
        try {
            const std::string today = CalendarDay::string(self->env.scheduler->now(), Calendar::systemLocal(2));
            auto syncing = self->client->syncTrainingPeaks(today, session);
            co_await syncing;
        } catch (const CancellationError&) {
            // cancelled: on purpose, nothing failed.
            co_return;
        } catch (const std::exception& error) {
            deferred(error);
            co_return;
        }
        if (self->shutDown || !self->sessionUnchanged(session))
            co_return;
    }
    // Stored before the calendar pull and the profile import, so a failure in either still leaves
    // the throttle set.
    try {
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double, so storedDate gets the exact value. That text fits easily in 64 characters.
        char buffer[64];
        const auto end =
            std::to_chars(buffer, buffer + sizeof buffer, self->env.scheduler->now().secondsSinceReferenceDate()).ptr;
        defaults.write(throttleKey, std::string(buffer, end));
    } catch (const std::exception& error) {
        deferred(error);
    }
    auto pulling = self->pullTrainingPeaksCalendar();
    co_await pulling;
    if (self->shutDown)
        co_return;
    try {
        const AthleteProfileSource source(RideIntegration::trainingPeaks, *self);
        auto importing = source.pull(settings->profileSync);
        co_await importing;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        deferred(error);
    }
}

// Logs its own failures, so a failed calendar pull does not keep syncTrainingPeaks from the
// profile import. It takes its own hold on the model and its own copy of the session.
QCoro::Task<> AppModel::pullTrainingPeaksCalendar()
{
    const auto self = shared_from_this();
    if (self->shutDown || !self->env.velmoraSync->session())
        co_return;
    const VelmoraSession session = *self->env.velmoraSync->session();
    try {
        auto syncing = self->env.scheduledWorkouts.sync(self->client, session, true, Calendar::systemLocal(2));
        co_await syncing;
    } catch (const std::exception& error) {
        qCInfo(startupLog, "Calendar pull deferred: %s", describeError(error).c_str());
    }
}

} // namespace tarvik
