/*
 * Restores the rider's account state at construction and keeps the observed fields that the model
 * changes through its setters. The invite and outbox steps of the constructor rely on the session
 * settled before them. Later outbox changes go through `save`, which writes the store before it
 * touches the model. An outbox that cannot be read sets `storageFailure` instead, and while that
 * text is set `save` throws. The queries that return a whole account's entries give nothing unless
 * the outbox belongs to the signed-in user.
 */
#include "account/sync/VelmoraRideSync.h"

#include "account/VelmoraSyncError.h"
#include "diagnostics/SupportLog.h"
#include "foundation/DamagedRecord.h"
#include "foundation/Error.h"
#include "foundation/KeyValueStoreJson.h"
#include "foundation/StoredDataNotices.h"
#include "foundation/FailureNote.h"

#include <QLoggingCategory>

namespace tarvik {

Q_LOGGING_CATEGORY(velmoraStats, "tarvik.stats")

namespace {

using StravaExports = std::map<std::string, VelmoraStravaExport>;

void noteFailure(const char* what, const std::exception& error)
{
    SupportLog::shared().note(SupportLog::Area::app, std::string(what) + " failed: " + describe(error));
}

} // namespace

// The parameters are moved into members of the same name, so the body has to write `this->secure`
// and `this->store`: the bare names are the emptied parameters. Fields are assigned directly
// rather than through the setters, as nobody can be connected to the signals yet.
VelmoraRideSync::VelmoraRideSync(std::shared_ptr<SecureStringStore> secure, std::shared_ptr<KeyValueStore> store,
                                 std::shared_ptr<RideHistoryRepository> history, std::shared_ptr<VelmoraServing> service,
                                 std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), secure(std::move(secure)), store(std::move(store)), history(std::move(history)),
      service(std::move(service)), clockAndTimers(std::move(scheduler)),
      integrationConnections(std::make_unique<IntegrationConnections>())
{
    // Session.
    try {
        current = VelmoraSession::load(*this->secure);
    } catch (const std::exception&) {
        FailureNote::caught("read session");
        current.reset();
        failure = "Could not read your tarvik session. Sign in again.";
    }
    // A sign-out whose removal the keyring never confirmed holds: that session stays out.
    try {
        // The mark holds a user id. If it names the restored user, that session is dropped; if
        // another user is signed in, only the mark goes.
        if (const auto signedOut = this->store->read(signedOutKey)) {
            // Another account's session came since: the mark is old.
            if (!current || current->userID == *signedOut) {
                current.reset();
                // The keyring comes before the mark: if this removal throws, the mark stays in the
                // store and the next launch tries again, while this run is already signed out.
                this->secure->remove(VelmoraSession::key);
            }
            this->store->remove(signedOutKey);
        }
    } catch (const std::exception&) {
        FailureNote::caught("finish an earlier sign-out");
    }
    // Invite state of that account only.
    if (current) {
        // An invite saved for another account is ignored but stays in the store.
        if (const auto saved = savedInvite(*this->store); saved && saved->account == current->userID)
            invite = saved->state;
    }
    // A pending e-mail link younger than 600 s.
    std::optional<PendingSignInLink> restored;
    try {
        if (const auto text = this->secure->read(signInLinkKey); text && !text->empty())
            restored = PendingSignInLink::fromJson(json::decode(*text));
    } catch (const std::exception&) {
        FailureNote::caught("read pending sign-in link");
        restored.reset();
    }
    // A link sent 599 s ago is taken up again, one sent 600 s ago is not. An expired, unreadable
    // or missing link leads to the removal below.
    if (restored && now().secondsSinceReferenceDate() - restored->sent.secondsSinceReferenceDate() < 600) {
        link = restored;
        linkEmail = restored->email;
    } else {
        try {
            this->secure->remove(signInLinkKey);
        } catch (const std::exception& error) {
            noteFailure("sign-in link: remove", error);
        }
    }
    try {
        this->secure->remove(oldSignInCodeKey);
    } catch (const std::exception&) {
        FailureNote::caught("remove old sign-in code");
    }
    // Outbox, converting the legacy ledger once. A ledger that reads but cannot be saved stays
    // where it is, to be converted again, and is never taken for a damaged one.
    bool legacyConverted = true;
    try {
        // The ledger is looked at only when no outbox is stored, so it can never replace newer
        // records.
        if (auto stored = readJSON<Outbox>(*this->store, outboxKey)) {
            box = std::move(*stored);
        } else if (const auto legacy = this->store->read(legacyKey)) {
            box = LegacyLedger::fromJson(json::decode(*legacy)).outbox();
            try {
                writeJSON(*this->store, outboxKey, box);
            } catch (const std::exception& error) {
                noteFailure("upload outbox: save the converted ledger", error);
                // `box` keeps the converted rides for this run; the flag only stops the ledger
                // from being removed below.
                legacyConverted = false;
            }
        }
    } catch (const std::exception& error) {
        // Reached when either record fails to read or decode. Returning here also skips the
        // removal of the ledger. The link poll is still started, because a sign-in does not depend
        // on the outbox.
        setAsideOutbox(error);
        if (link && link->poll)
            pollSignInLink(*link);
        return;
    }
    try {
        // Also runs when a stored outbox was found, so a ledger whose removal failed at an earlier
        // launch is cleared now.
        if (legacyConverted && this->store->read(legacyKey))
            this->store->remove(legacyKey);
    } catch (const std::exception&) {
        FailureNote::caught("remove legacy ride ledger");
    }
    const auto owned = ownedPending();
    // An error set above is kept; otherwise the first ride in id order that needs attention
    // supplies the text.
    if (!failure) {
        for (const auto& [ride, e] : owned) {
            if (e.requiresAttention.value_or(false)) {
                failure = e.error;
                break;
            }
        }
    }
    for (const auto& [ride, e] : owned)
        authRequired = authRequired || e.needsAuthentication.value_or(false);
    if (link && link->poll)
        pollSignInLink(*link);
}

// Pauses this run first, then builds a fresh record and swaps it in for the damaged one. If the
// rides cannot be listed or the damaged text cannot be fetched, it stops after the pause and
// leaves the store as it was.
void VelmoraRideSync::setAsideOutbox(const std::exception& error)
{
    const std::string text = "The saved tarvik sync records could not be read. Sync is paused to avoid duplicate "
                             "uploads; keep your ride data and contact support.";
    noteFailure("upload outbox: read", error);
    storageFailure = text;
    failure = text;
    // The lost record said whose each ride is and which were sent, so the fresh one vouches for
    // none of the rides saved until now: they are held, and only rides recorded from here on go
    // up by themselves. Without the list of those rides the damaged record stays, and so does the
    // pause, at every launch: better than sending another account's rides to this one.
    Outbox fresh;
    // When nobody is signed in the fresh record has no account, and the account queries find
    // nothing in it until one is set.
    if (current)
        fresh.account = current->userID;
    try {
        if (history) {
            for (const auto& summary : history->listSummaries())
                fresh.held.insert(summary.id);
        }
    } catch (const std::exception& listing) {
        noteFailure("upload outbox: list the rides to hold", listing);
        StoredDataNotices::shared().post(text);
        return;
    }
    // Set aside once for support, and said once: sync stays paused for this run only.
    std::string damagedKey = outboxKey;
    std::optional<std::string> raw;
    try {
        raw = store->read(outboxKey);
        if (!raw) {
            // No text under the outbox key means that the ledger was the record that failed, so
            // the copy, and any restoring, must use the ledger's key.
            damagedKey = legacyKey;
            raw = store->read(legacyKey);
        }
    } catch (const std::exception&) {
        FailureNote::caught("read the damaged upload outbox");
    }
    if (!raw) {
        StoredDataNotices::shared().post(text);
        return;
    }
    // The copy has to be made before the fresh record is written, which may go to the very key
    // that holds the damaged text.
    DamagedRecord::setAside(*store, damagedKey, *raw, text, describe(error));
    try {
        writeJSON(*store, outboxKey, fresh);
        // Taken over only after the write succeeded; otherwise the model keeps its empty outbox.
        box = std::move(fresh);
    } catch (const std::exception& saving) {
        // Put the damaged record back, so that the next launch pauses again rather than starting
        // from no record at all.
        noteFailure("upload outbox: save the fresh record", saving);
        try {
            store->write(damagedKey, *raw);
        } catch (const std::exception&) {
            FailureNote::caught("restore the damaged upload outbox");
        }
    }
}

// Cancelling happens in the body, while all members still exist, so whatever runs on cancellation
// finds the model whole.
VelmoraRideSync::~VelmoraRideSync()
{
    lifetime.cancel();
    cancelLinkPoll();
    for (auto& [ride, task] : requests)
        task.cancel();
}

Date VelmoraRideSync::now() const
{
    return clockAndTimers->clock().now();
}

// An uploaded ride is stored as a bare activity id, so a synced entry is built around it with the
// other fields empty. Unlike `accountEntries`, this does not check whose outbox it is.
std::optional<VelmoraRideSync::Entry> VelmoraRideSync::entry(const std::string& rideID) const
{
    if (const auto it = box.pending.find(rideID); it != box.pending.end())
        return it->second;
    if (const auto it = box.uploaded.find(rideID); it != box.uploaded.end()) {
        Entry synced;
        synced.activityID = it->second;
        synced.phase = Phase::synced;
        return synced;
    }
    return std::nullopt;
}

VelmoraRideSync::RideUploadState VelmoraRideSync::state(const std::string& rideID) const
{
    // A running upload comes before the stored entry, so a ride tried again after a failure shows
    // as uploading and not with its old error.
    if (uploadingRides.contains(rideID))
        return {UploadState::uploading, {}};
    const auto e = entry(rideID);
    if (!e)
        return {UploadState::idle, {}};
    switch (e->phase) {
    case Phase::synced: return {UploadState::uploaded, {}};
    case Phase::failed: return {UploadState::failed, e->error.value_or("Sync failed. Try again.")};
    // Waiting entries show as idle: only an upload running in this model counts as uploading.
    case Phase::queued:
    case Phase::processing: return {UploadState::idle, {}};
    }
    return {UploadState::idle, {}};
}

std::map<std::string, VelmoraRideSync::Entry> VelmoraRideSync::accountEntries() const
{
    if (!current || box.account != current->userID)
        return {};
    std::map<std::string, Entry> entries;
    for (const auto& [ride, activity] : box.uploaded) {
        Entry synced;
        synced.activityID = activity;
        synced.phase = Phase::synced;
        entries[ride] = synced;
    }
    // Pending entries are written last and win over an uploaded one for the same ride, the same
    // precedence as in `entry`.
    for (const auto& [ride, e] : box.pending)
        entries[ride] = e;
    return entries;
}

// Empty when signed out and when the outbox has another account or none. The result is a copy, so
// a caller can loop over it while the outbox changes.
std::map<std::string, VelmoraRideSync::Entry> VelmoraRideSync::ownedPending() const
{
    if (!current || box.account != current->userID)
        return {};
    return box.pending;
}

// None means that no snapshot has arrived yet. Once there is one, a missing Strava entry and any
// status other than "connected" both give false.
std::optional<bool> VelmoraRideSync::stravaConnected() const
{
    const auto& snapshot = integrationConnections->snapshot();
    if (!snapshot)
        return std::nullopt;
    for (const auto& connection : snapshot->connections) {
        if (connection.provider == "strava")
            return connection.status == "connected";
    }
    return false;
}

QCoro::Task<RemoteHistoryPage> VelmoraRideSync::remoteHistoryPage(std::optional<std::string> cursor)
{
    if (!current)
        throw VelmoraSyncError::disconnected();
    // Copied before the await, so the page is labelled with the account it was requested for even
    // if the rider switches accounts meanwhile.
    const VelmoraSession account = *current;
    // The local pointer keeps the service alive through the await, even if the model is destroyed.
    auto service = this->service;
    auto call = service->activities(std::move(cursor), account);
    VelmoraActivityPage page = co_await call;
    co_return RemoteHistoryPage {account.userID, std::move(page.items), std::move(page.nextCursor)};
}

QCoro::Task<VelmoraActivity> VelmoraRideSync::remoteActivity(std::string id)
{
    if (!current)
        throw VelmoraSyncError::disconnected();
    auto service = this->service;
    auto call = service->activityDetail(std::move(id), *current);
    co_return co_await call;
}

std::optional<VelmoraRideSync::SavedInvite> VelmoraRideSync::savedInvite(KeyValueStore& store)
{
    try {
        const auto text = store.read(inviteKey);
        if (!text)
            return std::nullopt;
        return SavedInvite::fromJson(json::decode(*text));
    } catch (const std::exception&) {
        FailureNote::caught("read saved invite");
        return std::nullopt;
    }
}

// Failures to encode or write are noted and go no further, so the caller does not learn that the
// invite was not stored.
void VelmoraRideSync::saveInvite(const InviteState& state, const std::string& account, KeyValueStore& store)
{
    std::string text;
    try {
        text = json::encode(SavedInvite {account, state}.toJson());
    } catch (const std::exception&) {
        FailureNote::caught("encode invite");
        return;
    }
    try {
        store.write(inviteKey, text);
    } catch (const std::exception& error) {
        noteFailure("invite state: save", error);
    }
}

// An outbox that does not read falls through to the ledger just as a missing one does. Nothing is
// written here: the converted ledger is only returned, and the old record stays.
std::optional<VelmoraRideSync::Outbox> VelmoraRideSync::outbox(KeyValueStore& store)
{
    try {
        if (auto stored = readJSON<Outbox>(store, outboxKey))
            return stored;
    } catch (const std::exception&) {
        FailureNote::caught("read ride outbox");
    }
    try {
        if (const auto legacy = store.read(legacyKey))
            return LegacyLedger::fromJson(json::decode(*legacy)).outbox();
    } catch (const std::exception&) {
        FailureNote::caught("read legacy ride ledger");
    }
    return std::nullopt;
}

void VelmoraRideSync::save(Outbox changed)
{
    // Throwing before the write keeps a paused run from replacing the stored record. A failed
    // write also leaves through an exception, before the model changes.
    if (storageFailure)
        throw VelmoraSyncError::message(*storageFailure);
    writeJSON(*store, outboxKey, changed);
    setOutbox(std::move(changed));
}

// Setters: observers hear of a real change only (the outbox of every assignment).

void VelmoraRideSync::setSession(std::optional<VelmoraSession> session)
{
    // Both user ids are taken before `session` is moved from. A new token for the same user emits
    // the signal but leaves the ids equal, so the callback is not run.
    const std::optional<std::string> before = current ? std::optional(current->userID) : std::nullopt;
    const std::optional<std::string> after = session ? std::optional(session->userID) : std::nullopt;
    if (current != session) {
        current = std::move(session);
        emit sessionChanged();
    }
    if (before != after && socialAccountDidChange)
        socialAccountDidChange();
}

void VelmoraRideSync::setOutbox(Outbox outbox)
{
    box = std::move(outbox);
    emit outboxChanged();
}

// The field changes before the signal goes out, so a slot reads the new value, and a slot that
// sets the same value again stops at the comparison instead of looping.
#define TARVIK_SETTER(name, field, type, signal) \
    void VelmoraRideSync::name(type value)       \
    {                                            \
        if (field == value)                      \
            return;                              \
        field = std::move(value);                \
        emit signal();                           \
    }

// The exports go by an alias because the comma between a map's key and value types would split the
// macro argument in two.
TARVIK_SETTER(setStorageError, storageFailure, std::optional<std::string>, storageErrorChanged)
TARVIK_SETTER(setAuthenticationRequired, authRequired, bool, authenticationRequiredChanged)
TARVIK_SETTER(setUploading, uploadingRides, std::set<std::string>, uploadingChanged)
TARVIK_SETTER(setConnecting, connecting, bool, isConnectingChanged)
TARVIK_SETTER(setFinishing, finishing, bool, isFinishingSignInChanged)
TARVIK_SETTER(setLastError, failure, std::optional<std::string>, lastErrorChanged)
TARVIK_SETTER(setSignInLinkEmail, linkEmail, std::optional<std::string>, signInLinkEmailChanged)
TARVIK_SETTER(setReviewSignInEmail, reviewEmail, std::optional<std::string>, reviewSignInEmailChanged)
TARVIK_SETTER(setPhoneSignInURL, phoneURL, std::optional<QUrl>, phoneSignInURLChanged)
TARVIK_SETTER(setPhoneSignInError, phoneError, std::optional<std::string>, phoneSignInErrorChanged)
TARVIK_SETTER(setRetrying, retrying, bool, isRetryingChanged)
TARVIK_SETTER(setInviteState, invite, std::optional<InviteState>, inviteStateChanged)
TARVIK_SETTER(setAccessAction, action, std::optional<AccessAction>, accessActionChanged)
TARVIK_SETTER(setAccessError, accessFailure, std::optional<std::string>, accessErrorChanged)
TARVIK_SETTER(setStravaExports, exports, StravaExports, stravaExportsChanged)
TARVIK_SETTER(setSending, sending, std::set<std::string>, sendingToStravaChanged)
TARVIK_SETTER(setStravaEarlierRides, earlierRides, StravaEarlierRidesOffer, stravaEarlierRidesChanged)

#undef TARVIK_SETTER

// Every assignment stores the link (or removes it) and shows its address.
void VelmoraRideSync::setSignInLink(std::optional<PendingSignInLink> pending)
{
    link = std::move(pending);
    setSignInLinkEmail(link ? std::optional(link->email) : std::nullopt);
    if (link) {
        std::string text;
        try {
            text = json::encode(link->toJson());
        } catch (const std::exception&) {
            FailureNote::caught("encode sign-in link");
            text.clear();
        }
        // A failed encoding leaves the text empty and falls through to the removal, so an older
        // link does not come back at the next launch. A failed write is only noted, and the link
        // stays in the model for this run.
        if (!text.empty()) {
            try {
                secure->write(signInLinkKey, text);
            } catch (const std::exception& error) {
                noteFailure("sign-in link: save", error);
            }
            return;
        }
    }
    try {
        secure->remove(signInLinkKey);
    } catch (const std::exception& error) {
        noteFailure("sign-in link: remove", error);
    }
}

} // namespace tarvik
