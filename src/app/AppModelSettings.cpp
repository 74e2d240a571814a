/*
 * Turns the rider's edits into key-value writes and leaves pending marks beside those meant for
 * the account. Weight, shift difficulty and hill feel pass through one helper that emits the
 * change signals however the write ends, while FTP and rider details replace the model's own copy
 * once stored. The value is written before its mark, so a write that throws leaves no mark for a
 * value that was never kept. The beta and analytics switches sit in a separate store, and a
 * failure there is noted instead of thrown.
 */
#include "app/AppModel.h"

#include "app/RiderAccountsLog.h"
#include "diagnostics/SupportLog.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"
#include "training/CalendarDay.h"
#include "training/InternetDate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// The shortest text that reads back as the same number, with ".0" on whole numbers.
std::string decimalText(double value)
{
    // The shortest form of any double takes at most 24 characters, so 32 leave room.
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    std::string text(digits, error == std::errc() ? end : digits);
    // 75 becomes "75.0", while 68.4 and exponent forms stay as they are. Infinity and NaN would
    // gain the suffix too, so callers pass finite values only.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

void noteFailed(std::string_view what, const std::exception& error)
{
    SupportLog::shared().note(SupportLog::Area::app, std::string(what) + " failed: " + describeError(error));
}

} // namespace

void AppModel::storeRiderSetting(const std::function<void()>& step)
{
    // The signals leave from a destructor, so they go out after the step has finished and also
    // when it throws; the exception then carries on to the caller. They are emitted even if the
    // step stored nothing.
    struct Announce {
        AppModel* model;
        ~Announce()
        {
            emit model->riderWeightKGChanged();
            emit model->riderSettingsChanged();
        }
    } announce {this};
    step();
}

void AppModel::storeRiderWeight(double kilograms)
{
    // The finite check comes first because clamping NaN gives NaN back. 300 is kept as 250, but
    // infinity becomes 75, not the upper limit.
    const double kept = std::isfinite(kilograms) ? std::clamp(kilograms, 35.0, 250.0) : 75.0;
    env.riderProfile.store->write(LocalRiderProfileRepository::riderWeightKey, decimalText(kept));
}

void AppModel::saveRiderWeightKG(double kilograms, bool confirmed)
{
    // Read before the write, since afterwards the old weight is gone.
    const double previous = riderWeightKG();
    storeRiderSetting([&] { storeRiderWeight(kilograms); });
    // Both sides are weights as read back, so entering 300 over a stored 250 counts as no change.
    // A confirmed weight is marked even when equal, which lets a rider vouch for the default.
    if (!confirmed && riderWeightKG() == previous)
        return;
    try {
        env.riderDetails.store->write(RiderDetailsStore::weightSyncPendingKey,
                                      CalendarDay::string(env.scheduler->now(), CalendarDay::utc()));
    } catch (const std::exception& error) {
        noteFailed("mark weight pending", error);
    }
}

void AppModel::saveFTP(int watts)
{
    // Only the newest entry counts: going back to an older value is a new record.
    if (!ftp.entries.empty() && ftp.entries.back().watts == watts)
        return;
    const Date now = env.scheduler->now();
    // A refused value throws here, before the message is cleared or anything is marked pending.
    setFTPHistory(env.ftpRepository->record(watts, now));
    setStartupMessage(std::nullopt);
    KeyValueStore& store = *env.riderDetails.store;
    try {
        store.write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(now));
    } catch (const std::exception& error) {
        noteFailed("mark sync pending", error);
    }
    const auto& session = env.velmoraSync->session();
    if (!session)
        return;
    // If the stored history already belongs to this account, no mark is needed. A failed read
    // counts as not knowing and falls through to the next check.
    try {
        if (store.read(RiderDetailsStore::ftpHistoryAccountKey) == session->userID)
            return;
    } catch (const std::exception&) {
        FailureNote::caught("read FTP history owner");
    }
    // An existing mark for this user stays, so it keeps the time of the first edit and not the
    // latest.
    try {
        if (env.riderDetails.ftpEditedSince(session->userID))
            return;
    } catch (const std::exception&) {
        FailureNote::caught("read FTP edits");
    }
    // A 64-bit count needs at most 20 characters with its sign. The mark reads as milliseconds, a
    // space and the user id: 1.5 seconds gives "1500 " and then the id.
    char digits[24];
    const auto milliseconds = static_cast<long long>(std::llround(now.unixSeconds() * 1000.0));
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, milliseconds);
    try {
        store.write(RiderDetailsStore::ftpEditedBeforeAccountKey, std::string(digits, end) + " " + session->userID);
    } catch (const std::exception& failure) {
        noteFailed("mark FTP edited", failure);
    }
}

void AppModel::saveRiderDetails(RiderDetails value)
{
    if (value == details)
        return;
    KeyValueStore& store = *env.riderDetails.store;
    // Both writes may throw, and they run before the model's copy changes. After a failure the
    // copy is still the old one, so saving the same value again is not dropped as unchanged.
    writeJSON(store, RiderDetails::key, value);
    store.write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(env.scheduler->now()));
    const auto& analytics = env.analytics;
    if (analytics && analytics->started()) {
        // Needs the old details, so it must run before they are replaced below.
        if (value.country && value.country != details.country)
            analytics->setProperty("rider_country", *value.country);
        else if (!value.country && details.country)
            analytics->removeProperty("rider_country");
    }
    setRiderDetails(std::move(value));
}

bool AppModel::saveMaxHeartRate(const std::string& text)
{
    std::optional<int> value;
    if (!text.empty()) {
        std::string_view digits = text;
        // The number parser takes a minus but no plus, so a plus is removed by hand; "+-180" is
        // refused instead of being read as -180.
        if (digits.front() == '+') {
            digits.remove_prefix(1);
            if (!digits.empty() && digits.front() == '-')
                return false;
        }
        int parsed = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
        // The whole text must be used up: "18o" stops after 18 and is refused, as is a lone "+".
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
            return false;
        if (parsed < RiderDetails::minMaxHeartRate || parsed > RiderDetails::maxMaxHeartRate)
            return false;
        value = parsed;
    }
    // Changes a copy, so the equality check in saveRiderDetails still has the old value to compare
    // with. Empty text arrives here with no value and clears the stored rate.
    RiderDetails changed = details;
    changed.maxHeartRate = value;
    saveRiderDetails(std::move(changed));
    return true;
}

void AppModel::saveShiftDifficulty(double factor)
{
    storeRiderSetting([&] {
        // A factor that is not finite leaves the stored one alone, unlike a weight, which falls
        // back to 75.
        if (!std::isfinite(factor))
            return;
        env.riderProfile.store->write(LocalRiderProfileRepository::shiftDifficultyKey,
                                      decimalText(std::clamp(factor, 0.5, 1.5)));
    });
}

void AppModel::saveHillFeel(const HillFeel& feel)
{
    storeRiderSetting([&] { env.riderProfile.saveHillFeel(feel); });
}

// Gives nothing where no readable weight is stored, so a caller can tell that apart from the
// default of 75.
std::optional<double> AppModel::enteredRiderWeightKG() const
{
    try {
        const auto text = env.riderProfile.store->read(LocalRiderProfileRepository::riderWeightKey);
        if (!text)
            return std::nullopt;
        double value = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        // Trailing text such as "68.4kg" makes the entry unreadable, not 68.4.
        if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value))
            return std::nullopt;
        return std::clamp(value, 35.0, 250.0);
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read rider weight");
        return std::nullopt;
    }
}

bool AppModel::betaFeatures() const
{
    try {
        return env.riderDefaults->read(betaFeaturesKey) == "true";
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read beta features");
        return false;
    }
}

void AppModel::setBetaFeatures(bool value)
{
    try {
        env.riderDefaults->write(betaFeaturesKey, value ? "true" : "false");
    } catch (const std::exception& error) {
        noteFailed("save beta features", error);
    }
    // Emitted after a failed write too, so listeners read the stored value again.
    emit betaFeaturesChanged();
}

bool AppModel::analyticsEnabled() const
{
    try {
        const auto stored = env.riderDefaults->read(analyticsEnabledKey);
        return stored == std::optional<std::string>("true") || stored == std::optional<std::string>("1");
    } catch (const std::exception&) {
        FailureNote::caughtOnce("read analytics setting");
        return false;
    }
}

void AppModel::setAnalyticsEnabled(bool value)
{
    // With nothing stored the setting reads as false, so turning it off then writes nothing and
    // emits nothing.
    if (analyticsEnabled() == value)
        return;
    try {
        env.riderDefaults->write(analyticsEnabledKey, value ? "true" : "false");
    } catch (const std::exception& error) {
        noteFailed("store usage-data consent", error);
        // Leaving here keeps the analytics client and the listeners on the old choice when the new
        // one could not be stored.
        return;
    }
    if (env.analytics)
        env.analytics->setEnabled(value, details.country);
    emit analyticsEnabledChanged();
}

} // namespace tarvik
