/*
 * Brings the rider's profile, FTP history, weight and ride-with-others choice into step with the
 * signed-in account. syncProfile lets one pass run at a time: the FTP history is moved first, the
 * account's profile is pulled and merged, pending local edits are pushed, and closeProfilePass
 * syncs the rest. Pending marks in the rider's store decide which side wins, and they are cleared
 * only once their edit was sent or overruled. Since the rider can sign out or edit during any
 * request, the session and the sent values are compared again after an await.
 */
#include "app/AppModel.h"

#include "app/AppModelLog.h"
#include "app/RiderAccountsLog.h"
#include "foundation/CancellationError.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/FailureNote.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "world_session/RideWithOthersSetting.h"
#include "training/InternetDate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvik {

namespace {

std::int64_t millisecondsOf(Date date)
{
    // The cast drops fractions of a millisecond, so entries are compared in whole milliseconds.
    return static_cast<std::int64_t>(date.unixSeconds() * 1000.0);
}

// Order counts, and only watts and dates are compared.
bool sameEntries(const FTPHistory& a, const FTPHistory& b)
{
    if (a.entries.size() != b.entries.size())
        return false;
    for (std::size_t i = 0; i < a.entries.size(); ++i)
        if (a.entries[i].watts != b.entries[i].watts || a.entries[i].date != b.entries[i].date)
            return false;
    return true;
}

std::optional<int> lastWatts(const FTPHistory& history)
{
    if (history.entries.empty())
        return std::nullopt;
    return history.entries.back().watts;
}

} // namespace

// Asked after an await, before an answer is stored. It compares the whole session, so an answer to
// an earlier sign-in is not written into the data of the current one.
bool AppModel::sessionUnchanged(const VelmoraSession& session) const
{
    const auto& current = env.velmoraSync->session();
    return current && *current == session;
}

void AppModel::setSyncingProfile(bool value)
{
    if (syncing == value)
        return;
    syncing = value;
    emit syncingProfileChanged();
}

// The question waits until the rider is on the home screens with no ride going on, and needs at
// least one ride on offer that was neither asked about nor answered before.
bool AppModel::asksStravaEarlierRides() const
{
    const auto& offer = env.velmoraSync->stravaEarlierRides();
    return currentPhase == Phase::ready && ride->status() == ActiveRideController::Status::idle && offer.rides &&
           offer.rides->available > 0 && !offer.rides->prompted && !offer.answered;
}

// The steps run strictly one after another: queued rides go out before the profile pass, and the
// question about earlier Strava rides is looked up last.
QCoro::Task<> AppModel::syncAccount()
{
    const auto self = shared_from_this();
    if (self->shutDown)
        co_return;
    auto step8 = self->env.velmoraSync->retryPending();
    co_await step8;
    if (const auto uploader = self->env.intervalsUploader) {
        // The quiet background run: each ride keeps its back-off and the page its last error.
        auto step9 = uploader->retryPending(RideSendRun::periodic);
        co_await step9;
    }
    auto step10 = self->syncProfile();
    co_await step10;
    auto step11 = self->env.velmoraSync->checkStravaEarlierRides(self->client);
    co_await step11;
}

// A call during a running pass returns at once and does not wait for that pass.
QCoro::Task<> AppModel::syncProfile()
{
    const auto self = shared_from_this();
    if (self->shutDown || self->syncing || self->env.velmoraSync->inviteState() || !self->env.velmoraSync->session())
        co_return;
    // A copy, since the stored session can change or vanish while the pass is suspended.
    const VelmoraSession session = *self->env.velmoraSync->session();
    // Set before the first suspension, so no second pass can slip in between the check and the
    // flag.
    self->setSyncingProfile(true);
    auto step12 = self->runProfilePass(session);
    co_await step12;
    // The pass end, on every way out.
    if (self->sessionUnchanged(session))
        self->setCheckedAccount(session.userID);
    self->setSyncingProfile(false);
}

// The order matters: pulling comes before pushing, so that newer account values can overrule old
// local edits, and the weight has a pending mark of its own beside the profile's.
QCoro::Task<> AppModel::runProfilePass(VelmoraSession session)
{
    const auto self = shared_from_this();
    self->loadStoredProfile();
    // Runs beside the pass, so a slow answer about this setting does not hold up the profile.
    TaskHandle<>::start([self, session]() -> QCoro::Task<> {
        auto migration = self->syncRideWithOthers(session);
        co_await migration;
    });
    auto step14 = self->migrateFTPHistory(session);
    // True makes the server's history the source of the FTP; false falls back to the single value
    // in the profile.
    const bool ftpOnServer = co_await step14;

    KeyValueStore& store = *self->env.riderDetails.store;
    const RiderDetailsStore& detailsStore = self->env.riderDetails;
    std::optional<std::string> failure;
    // Tells whether the closing steps follow. It is cleared when the session changed or onboarding
    // is unfinished, but stays set after an ordinary failure.
    bool closing = true;
    try {
        // True until this store has taken over this account's profile once; an unreadable answer
        // never gets as far as recording it.
        const bool firstPull = store.read(profilePulledAccountKey) != session.userID;
        auto step15 = self->client->profile(session);
        const VelmoraProfile profile = co_await step15;
        if (!self->sessionUnchanged(session)) {
            closing = false;
            throw CancellationError();
        }
        const Date now = self->env.scheduler->now();
        bool apply = true;
        if (!firstPull) {
            const auto pendingSince = detailsStore.syncPendingSince();
            const auto accountTime = profile.updatedAt ? InternetDate::parse(*profile.updatedAt) : std::nullopt;
            // The later side wins. With local edits pending since 10:00, an account changed at
            // 10:05 drops the mark and its values are applied; one changed at 09:55 leaves the
            // mark, so the local values stay and are pushed below. Equal times keep the local
            // edits.
            if (pendingSince && accountTime && *accountTime > *pendingSince)
                store.remove(RiderDetailsStore::profileSyncPendingKey);
            apply = !detailsStore.syncPending();
        }
        if (apply) {
            RiderDetails merged = self->details;
            // Merged into a copy first, so that nothing is stored or signalled when the account
            // brings no change.
            merged.merge(profile);
            if (!(merged == self->details)) {
                writeJSON(store, RiderDetails::key, merged);
                store.write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(now));
                self->setRiderDetails(merged);
            }
            if (!ftpOnServer && profile.ftpWatts &&
                (self->ftp.entries.empty() || self->ftp.entries.back().watts != *profile.ftpWatts)) {
                // Recorded only when it differs from the last entry, or each pass would add the
                // same FTP again.
                self->setFTPHistory(self->env.ftpRepository->record(static_cast<int>(*profile.ftpWatts), now));
                // A rider who finished onboarding and waits in it only for an FTP (one that could
                // not be read) goes on with the account's.
                if (self->phase() == Phase::onboarding && store.read(onboardingCompletedKey)) {
                    self->setStartupMessage(std::nullopt);
                    self->setPhase(Phase::ready);
                }
            }
            if (firstPull) {
                // After a first pull the mark is left set, so this same pass sends the merged
                // profile back, along with what only this device knew. A later pull that was
                // applied has nothing left to send and clears it.
                store.write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(now));
                store.write(profilePulledAccountKey, session.userID);
            } else {
                store.remove(RiderDetailsStore::profileSyncPendingKey);
            }
        }

        // An account counts as set up if it says so itself, or if it has a first name, a sex and
        // an FTP.
        const bool setUp = profile.onboardedAt ||
                           (profile.firstName && !profile.firstName->empty() && profile.sex && profile.ftpWatts);
        if (!store.read(onboardingCompletedKey) && setUp) {
            auto step16 = self->skipOnboarding(profile, firstPull, ftpOnServer, session);
            co_await step16;
        }
        // Recorded here already, so that a waiting sign-in does not also wait for the weight and
        // the pushes.
        self->setCheckedAccount(session.userID);

        if (!store.read(RiderDetailsStore::weightSyncPendingKey)) {
            std::optional<double> weight;
            try {
                auto step17 = self->client->latestWeight(session);
                weight = co_await step17;
            } catch (const std::exception&) {
                FailureNote::caught("fetch the account's weight");
                // A weight that cannot be fetched now is fetched next pass.
            }
            // The pending mark is read again because the rider may have entered a weight while the
            // request was out; the local entry then wins.
            if (weight && self->sessionUnchanged(session) && !store.read(RiderDetailsStore::weightSyncPendingKey) &&
                *weight != self->env.riderProfile.weightKGOrDefault())
                self->storeRiderSetting([&] { self->storeRiderWeight(*weight); });
        }

        if (!store.read(onboardingCompletedKey)) {
            // Nothing is pushed for a rider who has not finished onboarding.
            closing = false;
            // Used as a silent way out: its handler below logs nothing.
            throw CancellationError();
        }

        // Asked afresh, since the steps above may have set or removed the mark.
        if (detailsStore.syncPending()) {
            if (ftpOnServer) {
                auto step18 = self->sendFTPEdits(session);
                co_await step18;
            }
            // What is sent is remembered for the comparison afterwards. If 230 W went out and the
            // rider set 240 W during the request, the mark is written anew and the next pass sends
            // 240; otherwise it is removed.
            const RiderDetails sentDetails = self->details;
            const std::optional<int> sentFTP = lastWatts(self->ftp);
            auto step19 = self->client->updateProfile(sentDetails.profilePatch(sentFTP), session);
            co_await step19;
            if (!(self->details == sentDetails) || lastWatts(self->ftp) != sentFTP)
                store.write(RiderDetailsStore::profileSyncPendingKey,
                            InternetDate::withFractionalSeconds(self->env.scheduler->now()));
            else
                store.remove(RiderDetailsStore::profileSyncPendingKey);
        }

        if (const auto day = detailsStore.weightPendingDay(self->env.scheduler->now())) {
            const double sentWeight = self->env.riderProfile.weightKGOrDefault();
            auto step20 = self->client->saveWeight(sentWeight, *day, session);
            co_await step20;
            // A weight changed during the request keeps its mark and goes out next time.
            if (self->env.riderProfile.weightKGOrDefault() == sentWeight)
                store.remove(RiderDetailsStore::weightSyncPendingKey);
        }

        // While the mark reads "true" the report belongs to reportOnboarding, and reportedTo keeps
        // later passes from repeating it for the same account.
        if (!profile.onboardedAt && self->reportedTo != session.userID &&
            self->env.riderDefaults->read(onboardingReportPendingKey) != "true") {
            auto step21 = self->client->reportOnboardingCompleted(session);
            co_await step21;
            self->reportedTo = session.userID;
        }
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        failure = describeError(error);
    }
    if (failure)
        qCCritical(startupLog, "Could not sync rider profile: %s", failure->c_str());
    // Also reached after a logged failure: a refused profile does not stop the FTP history, the
    // rows and the connections from being synced.
    if (closing) {
        auto step22 = self->closeProfilePass(session, ftpOnServer);
        co_await step22;
    }
}

QCoro::Task<> AppModel::closeProfilePass(VelmoraSession session, bool ftpOnServer)
{
    const auto self = shared_from_this();
    if (ftpOnServer) {
        auto step23 = self->pullFTPHistory(session);
        co_await step23;
    }
    const std::weak_ptr<AppModel> weak = self;
    // The check holds the model weakly and turns false once the model is gone, shut down or on
    // another session, so the sync can tell that its result is no longer wanted.
    auto step24 = self->rows->sync(session, [weak, session] {
        const auto model = weak.lock();
        return model && !model->shutDown && model->sessionUnchanged(session);
    });
    co_await step24;
    auto checking = self->intervals().syncConnection();
    co_await checking;
    auto step25 = self->syncTrainingPeaks(false);
    co_await step25;
}

// True means that this store's FTP history belongs to the account and the server keeps it. False
// means it is not moved yet, and a later pass tries again.
QCoro::Task<bool> AppModel::migrateFTPHistory(VelmoraSession session)
{
    const auto self = shared_from_this();
    KeyValueStore& store = *self->env.riderDetails.store;
    std::optional<std::string> migrated;
    try {
        migrated = store.read(RiderDetailsStore::ftpHistoryAccountKey);
    } catch (const std::exception&) {
        FailureNote::caught("read FTP history owner");
    }
    if (migrated == session.userID)
        co_return true;

    const auto deferred = [](const std::string& why) {
        qCInfo(startupLog, "FTP history upload deferred: %s", why.c_str());
        return false;
    };
    try {
        auto step26 = self->client->ftpHistory(session);
        const std::optional<FTPHistory> server = co_await step26;
        // No history at all differs from an empty one: an empty one is filled from this device,
        // none ends the move.
        if (!server)
            co_return false;
        if (server->entries.empty()) {
            const FTPHistory local = self->env.ftpRepository->load();
            for (const auto& entry : local.entries) {
                Json body = Json::object();
                body["date"] = InternetDate::withFractionalSeconds(entry.date);
                body["watts"] = entry.watts;
                body["source"] = "migrated";
                auto step27 = self->client->send(QStringLiteral("v1/me/ftp-history"), "POST", session, body);
                const auto reply = co_await step27;
                // A refused entry is skipped so that the others still go out; any other status is
                // left to validate.
                if (reply.status == 400)
                    continue;
                VelmoraClient::validate(reply);
            }
        }
        if (!self->sessionUnchanged(session))
            co_return false;
        const std::optional<std::int64_t> mark = self->env.riderDetails.ftpEditedSince(session.userID);
        // The server already has entries and this store has not pulled the account before, so the
        // server's list replaces the local one. Only local entries dated at or after the mark are
        // added: with a mark at 1000 ms, an entry at 1200 is kept and one at 900 is not. Without a
        // mark none are.
        if (!server->entries.empty() && store.read(profilePulledAccountKey) != session.userID) {
            std::vector<FTPEntry> merged = server->entries;
            if (mark)
                for (const auto& entry : self->env.ftpRepository->load().entries)
                    if (millisecondsOf(entry.date) >= *mark)
                        merged.push_back(entry);
            // The last entry is the current FTP, so order decides. The sort is stable and the
            // local entries were appended, so on equal dates the local one ends up later and
            // counts.
            std::stable_sort(merged.begin(), merged.end(), [](const FTPEntry& a, const FTPEntry& b) { return a.date < b.date; });
            const FTPHistory history {merged};
            self->env.ftpRepository->replace(history);
            self->setFTPHistory(history);
        }
        if (mark)
            store.remove(RiderDetailsStore::ftpEditedBeforeAccountKey);
        // Written last: a failure anywhere above leaves the owner unset, and the move is tried
        // again.
        store.write(RiderDetailsStore::ftpHistoryAccountKey, session.userID);
        co_return true;
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
        co_return false;
    } catch (const std::exception& error) {
        co_return deferred(describeError(error));
    }
}

// Sends the local entries newer than the server's newest. If that is at 5000 ms, entries at 4000
// and 5000 are passed over and one at 6000 is sent. An empty server history leaves the threshold
// at the lowest value, so nearly any entry passes.
QCoro::Task<> AppModel::sendFTPEdits(VelmoraSession session)
{
    const auto self = shared_from_this();
    auto step28 = self->client->ftpHistory(session);
    const std::optional<FTPHistory> server = co_await step28;
    if (!server)
        co_return;
    std::int64_t threshold = std::numeric_limits<std::int64_t>::min();
    for (const auto& entry : server->entries)
        threshold = std::max(threshold, millisecondsOf(entry.date));
    // A copy, because the model's history can be replaced while a request is awaited, which would
    // invalidate the loop.
    const FTPHistory local = self->ftp;
    for (const auto& entry : local.entries) {
        if (millisecondsOf(entry.date) <= threshold)
            continue;
        Json body = Json::object();
        body["date"] = InternetDate::withFractionalSeconds(entry.date);
        body["watts"] = entry.watts;
        body["source"] = "manual";
        auto step29 = self->client->send(QStringLiteral("v1/me/ftp-history"), "POST", session, body);
        const auto reply = co_await step29;
        if (reply.status == 400)
            continue;
        VelmoraClient::validate(reply);
    }
}

QCoro::Task<> AppModel::pullFTPHistory(VelmoraSession session)
{
    const auto self = shared_from_this();
    const auto deferred = [](const std::string& why) { qCInfo(startupLog, "FTP history pull deferred: %s", why.c_str()); };
    try {
        if (self->env.riderDetails.syncPending())
            co_return;
        auto step30 = self->client->ftpHistory(session);
        const std::optional<FTPHistory> server = co_await step30;
        if (!server || server->entries.empty() || !self->sessionUnchanged(session))
            co_return;
        // Asked again after the request: an edit made meanwhile must not be overwritten by the
        // older server list.
        if (self->env.riderDetails.syncPending())
            co_return;
        // Equal lists end here, without a needless write or change signal.
        if (sameEntries(*server, self->ftp))
            co_return;
        self->env.ftpRepository->replace(*server);
        self->setFTPHistory(*server);
    } catch (const CancellationError&) {
        // cancelled: on purpose, nothing failed.
    } catch (const std::exception& error) {
        deferred(describeError(error));
    }
}

// Lets a rider whose account is already set up go straight to the home screens. The server's
// history is preferred, then the profile's single FTP.
QCoro::Task<> AppModel::skipOnboarding(VelmoraProfile profile, bool firstPull, bool ftpOnServer, VelmoraSession session)
{
    const auto self = shared_from_this();
    bool fromServer = false;
    if (ftpOnServer) {
        auto step31 = self->client->ftpHistory(session);
        const std::optional<FTPHistory> server = co_await step31;
        if (server && !server->entries.empty()) {
            if (!self->sessionUnchanged(session))
                co_return;
            self->env.ftpRepository->replace(*server);
            self->setFTPHistory(*server);
            fromServer = true;
        }
    }
    if (!fromServer && profile.ftpWatts &&
        (self->ftp.entries.empty() || self->ftp.entries.back().watts != *profile.ftpWatts))
        self->setFTPHistory(self->env.ftpRepository->record(static_cast<int>(*profile.ftpWatts), self->env.scheduler->now()));
    // With no FTP from either source the rider stays in onboarding.
    if (self->ftp.entries.empty())
        co_return;
    KeyValueStore& store = *self->env.riderDetails.store;
    // The profile has just come from the account, so after a first pull there is no need to send
    // it back.
    if (firstPull)
        store.remove(RiderDetailsStore::profileSyncPendingKey);
    store.write(onboardingCompletedKey, "1");
    self->setStartupMessage(std::nullopt);
    self->setPhase(Phase::ready);
}

// Moves the choice from its older key to the current one, then loads the preferences. With no
// older key only the loading is left.
QCoro::Task<> AppModel::syncRideWithOthers(VelmoraSession session)
{
    const auto self = shared_from_this();
    KeyValueStore& defaults = *self->env.riderDefaults;
    std::optional<bool> legacy;
    try {
        legacy = RideWithOthersSetting::legacy(defaults);
    } catch (const std::exception&) {
        FailureNote::caught("read legacy ride-with-others setting");
        co_return;
    }
    if (legacy) {
        // Only a "false" is sent to the account; a "true" is just moved to the new key.
        if (!*legacy) {
            try {
                Json flags = Json::object();
                flags["rideWithOthers"] = false;
                auto step32 = self->client->updateRideSocialPreferences(std::move(flags), session);
                co_await step32;
            } catch (const std::exception&) {
                FailureNote::caught("send the ride-with-others choice");
                // Sent again next pass: the older key stays.
                co_return;
            }
        }
        if (!self->sessionUnchanged(session))
            co_return;
        try {
            // The new key is written before the older one goes, so the choice is not lost if a
            // step fails.
            defaults.write(RideWithOthersSetting::key, *legacy ? "true" : "false");
            defaults.remove(RideWithOthersSetting::legacyKey);
        } catch (const std::exception& error) {
            qCInfo(startupLog, "Ride-with-others move deferred: %s", describeError(error).c_str());
            co_return;
        }
    }
    const auto friends = self->friendsStore;
    // Loaded after the move, so that the answer can already reflect a choice just sent.
    auto step33 = friends->loadPreferences();
    co_await step33;
}

} // namespace tarvik
