/*
 * Reads the rider's preferences out of plain strings, writes them back, and settles them against
 * the account's copy. Each flag is compared with one literal, so a missing or unexpected value
 * falls to that flag's default. The sync reads the account first, then uses a marker kept per user
 * to choose between copying the account's settings here and sending the local ones up.
 */
#include "integrations/intervals/LocalIntervalsIcuRepository.h"

#include "account/client/VelmoraClient.h"

namespace tarvik {

namespace {

const char* text(bool value)
{
    return value ? "true" : "false";
}

} // namespace

bool LocalIntervalsIcuRepository::isConnected() const
{
    // A missing key is an empty optional, which equals no string, so an untouched store reads as
    // not connected.
    return preferences->read(connectedKey) == std::optional<std::string>("true");
}

bool LocalIntervalsIcuRepository::showWorkouts() const
{
    // The inequality turns the default round: a missing key differs from "false" and so shows the
    // workouts.
    return preferences->read(showWorkoutsKey) != std::optional<std::string>("false");
}

bool LocalIntervalsIcuRepository::autoUploadRides() const
{
    return preferences->read(autoUploadKey) != std::optional<std::string>("false");
}

void LocalIntervalsIcuRepository::setConnected(bool connected) const
{
    preferences->write(connectedKey, text(connected));
}

std::string LocalIntervalsIcuRepository::profileSyncStorageKey(AthleteProfileField field)
{
    return "intervals_profile_sync_" + std::string(athleteProfileField::rawValue(field)) + "_v1";
}

std::string LocalIntervalsIcuRepository::adoptedKey(const std::string& userID)
{
    return "intervals_preferences_on_account_" + userID + "_v1";
}

IntegrationSettings LocalIntervalsIcuRepository::localPreferences() const
{
    IntegrationSettings settings;
    settings.autoUpload = autoUploadRides();
    settings.showPlannedWorkouts = showWorkouts();
    for (const auto field : athleteProfileField::all)
        if (preferences->read(profileSyncStorageKey(field)) == std::optional<std::string>("true"))
            settings.profileSync.insert(field);
    return settings;
}

void LocalIntervalsIcuRepository::cache(const IntegrationSettings& settings) const
{
    preferences->write(autoUploadKey, text(settings.autoUpload));
    preferences->write(showWorkoutsKey, text(settings.showPlannedWorkouts));
    for (const auto field : athleteProfileField::all)
        preferences->write(profileSyncStorageKey(field), text(settings.profileSync.contains(field)));
}

QCoro::Task<std::optional<IntervalsAccountSettings>> LocalIntervalsIcuRepository::syncAccountSettings(
    const VelmoraClient& client, VelmoraSession session) const
{
    auto reading = client.intervalsSettings(session);
    const auto account = co_await reading;
    if (!account)
        co_return std::nullopt;
    // Returns before the marker is written, so a later sync can still send the local choice up.
    if (!account->settings)
        co_return account;
    const std::string marker = adoptedKey(session.userID);
    if (preferences->read(marker) == std::optional<std::string>("true")) {
        cache(*account->settings);
        co_return account;
    }
    const IntegrationSettings local = localPreferences();
    const IntegrationSettings defaults;
    // With the account at its defaults and automatic upload turned off here, both comparisons are
    // false and the local settings go up. If both sides hold the defaults there is nothing to
    // send, and the marker is set at once.
    if (*account->settings != defaults || local == defaults) {
        preferences->write(marker, "true");
        cache(*account->settings);
        co_return account;
    }
    // The account still has the defaults and the rider changed them here: the rider's choice goes up.
    auto sending = client.updateIntegrationSettings(RideIntegration::intervals, local.body(), session);
    // The marker and the local copy wait for this to succeed: if it throws, neither is written and
    // the next sync tries again.
    co_await sending;
    preferences->write(marker, "true");
    cache(local);
    co_return IntervalsAccountSettings {account->importActivities, local};
}

} // namespace tarvik
