/*
 * Carries out the rider's changes: requests, friends, invite codes and sharing flags. Changes to
 * people go to the backend first and then run `refresh`, so the lists shown come from the backend
 * and not from guesses made here; only `asked` is edited directly. Flags work the other way round:
 * `set` shows the value at once, and `runSave` sends it after the save before it, then confirms it
 * or puts it back. Revisions tell which change of a flag is the newest, and the generation keeps
 * work begun for one account from touching the next.
 */
#include "social/friends/FriendsStore.h"

#include "account/sync/VelmoraRideSync.h"
#include "foundation/StringTable.h"
#include "foundation/FailureNote.h"

#include <QPointer>

#include <exception>

namespace tarvik {

// Shows the request before the backend has answered. The id is in `sending` until the very end,
// which makes a second call for the same person return at once and keeps a refresh in between from
// taking the id out of `asked`.
QCoro::Task<> FriendsStore::add(std::string personID)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    if (sending.contains(personID))
        co_return;
    sending.insert(personID);
    asked.insert(personID);
    emit requestedChanged();
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    std::optional<std::string> state;
    auto call = calls.sendFriendRequest(personID, kept);
    try {
        state = co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    bool accepted = false;
    // Any other answer leaves the id in `asked`, where it stays until a refresh finds it neither
    // listed as outgoing nor being sent.
    if (state && stillCurrent(kept, atGeneration) && *state == "accepted") {
        // Accepted on the spot: the two are friends now.
        asked.erase(personID);
        emit requestedChanged();
        accepted = true;
    }
    // Only the generation is checked, so a failure takes the mark back even if the token was
    // replaced meanwhile. After a reset, `asked` belongs to the next account and must not be
    // touched.
    if (failure && generation == atGeneration) {
        asked.erase(personID);
        emit requestedChanged();
    }
    if (accepted) {
        co_await refresh();
        if (!self)
            co_return;
    }
    settleRead(atGeneration, failure);
    // A reset has already emptied `sending`; the same id in it now would belong to a request of
    // the next account.
    if (generation == atGeneration)
        sending.erase(personID);
}

// Nothing is shown in advance: the person moves from the incoming requests to the friends only
// when the refresh applies the new lists. The refresh also runs after a failure.
QCoro::Task<> FriendsStore::accept(std::string personID)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    auto call = calls.acceptFriendRequest(personID, *session);
    try {
        co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    // Records the result before the refresh, so a failure is visible during that wait as well.
    settleRead(atGeneration, failure);
    co_await refresh();
    // The refresh that shows what the backend holds must not hide why the change failed.
    if (self && failure)
        settleRead(atGeneration, failure);
}

// Takes the id out of `asked` at once, but `relation` goes on saying requested while `pending`
// lists the person as outgoing. If the call fails, nothing has to be put back, since the refresh
// lists the request again.
QCoro::Task<> FriendsStore::drop(std::string personID)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    if (asked.erase(personID) > 0)
        emit requestedChanged();
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    auto call = calls.dropFriendRequest(personID, *session);
    try {
        co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    settleRead(atGeneration, failure);
    // Runs even if the account changed during the call; it then reads for whoever is signed in
    // now, while the two `settleRead` calls do nothing.
    co_await refresh();
    // The refresh that shows what the backend holds must not hide why the change failed.
    if (self && failure)
        settleRead(atGeneration, failure);
}

// The friend stays in the list until the refresh no longer brings them, so a failed removal needs
// no undoing.
QCoro::Task<> FriendsStore::remove(std::string friendID)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    auto call = calls.removeFriend(friendID, *session);
    try {
        co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    settleRead(atGeneration, failure);
    co_await refresh();
    // The refresh that shows what the backend holds must not hide why the change failed.
    if (self && failure)
        settleRead(atGeneration, failure);
}

// Failures come back in the outcome and not through `errorText`; only the refresh at the end can
// set the read error.
QCoro::Task<FriendInvite::Outcome> FriendsStore::addCode(std::string typed)
{
    const std::string normalized = FriendInvite::normalize(typed);
    // Checked before the session, so a code of the wrong length is reported as such even when
    // signed out. The length is that of the normalized code: "abcd-234" counts 7 and is refused.
    if (normalized.size() != 8)
        co_return FriendInvite::Outcome::failed(
            localizedText("Codes have %lld letters and numbers, like ABCD-2345.", 8LL));
    const auto session = accountSync->session();
    if (!session)
        co_return FriendInvite::Outcome::failed(localizedText("Sign in to add friends."));
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<FriendInvite::Outcome> outcome;
    std::optional<std::string> failure;
    auto call = calls.redeemFriendInvite(normalized, kept);
    try {
        outcome = co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // Comes before the check of `self`, because it needs nothing from the store and the caller
    // still learns why the call failed.
    if (failure)
        co_return FriendInvite::Outcome::failed(*failure);
    if (!self || !stillCurrent(kept, atGeneration))
        co_return FriendInvite::Outcome::failed(localizedText("Sign in again to add friends."));
    // Awaited before returning, so the caller finds the new request or friend already in the
    // lists. After it only the local `outcome` is used, so the store may be gone by then.
    co_await refresh();
    co_return *outcome;
}

// The parameter `reset` hides the member function of that name in this body; it is only passed on
// to the call. A failed load keeps the code shown before.
QCoro::Task<> FriendsStore::loadInviteCode(bool reset)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    std::optional<std::string> received;
    auto call = calls.friendInviteCode(reset, kept);
    try {
        received = co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    if (received && stillCurrent(kept, atGeneration))
        setInviteCode(received);
    settleRead(atGeneration, failure);
}

QCoro::Task<> FriendsStore::loadPreferences()
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    // Never read while a save is under way: wait for the chain to be idle.
    while (self && saving) {
        const std::int64_t noted = preferenceRevision;
        // A copy of the handle, because `saving` can be replaced or released during the wait.
        const TaskHandle<> waiting = *saving;
        co_await waiting.finished();
        if (!self || !stillCurrent(kept, atGeneration))
            co_return;
        // No new change came in, so the chain is done even if `set` has not yet released `saving`;
        // looping on that alone could wait again on a finished save. If `noted` was 4 and a change
        // made it 5, the loop goes round and waits for save 5.
        if (preferenceRevision == noted)
            break;
    }
    if (!self)
        co_return;
    // Taken right before the read goes out, so any flag changed from here on makes the reply
    // outdated.
    const std::int64_t loadRevision = preferenceRevision;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    std::optional<RideSocialPreferences> received;
    auto call = calls.rideSocialPreferences(kept);
    try {
        received = co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    // A flag changed while loading is not overwritten.
    if (received && stillCurrent(kept, atGeneration) && preferenceRevision == loadRevision) {
        setVisible(*received);
        confirmed = *received;
        setLoaded(true);
        if (rideWithOthersDidChange)
            rideWithOthersDidChange(received->rideWithOthers);
    }
    settleRead(atGeneration, failure);
}

// `field` is the key sent to the backend and `flag` the member shown, so the two must name the
// same preference; `setFlag` looks one up from the other.
QCoro::Task<> FriendsStore::set(RideSocialPreferences::Flag flag, std::string field, bool value)
{
    const auto session = accountSync->session();
    if (!session)
        co_return;
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    // In place: observers hear of every write.
    visible.*flag = value;
    emit preferencesChanged();
    tellRideWithOthers();
    const std::int64_t revision = ++preferenceRevision;
    fieldRevisions[field] = revision;
    // Read before `saving` is replaced below, which links each save to the one before it.
    std::optional<TaskHandle<>> predecessor = saving;
    const TaskHandle<> save = TaskHandle<>::start(
        [self, predecessor, flag, field, value, kept, atGeneration, revision]() -> QCoro::Task<> {
            if (self)
                co_await self->runSave(predecessor, flag, field, value, kept, atGeneration, revision);
        });
    saving = save;
    co_await save.finished();
    // Only the newest save releases the handle. With saves 1, 2 and 3 queued, the end of 1 sees
    // revision 3 and leaves it, so a fourth change still lines up behind 3.
    if (self && preferenceRevision == revision)
        saving.reset();
}

// Sends one flag and settles it. `confirmed` follows what the backend is known to hold, while
// `visible` is touched only after a failure, since `set` has already shown the value.
QCoro::Task<> FriendsStore::runSave(std::optional<TaskHandle<>> predecessor, RideSocialPreferences::Flag flag,
                                    std::string field, bool value, VelmoraSession kept, std::int64_t atGeneration,
                                    std::int64_t revision)
{
    const QPointer<FriendsStore> self(this);
    // One at a time, in the order the rider made them, whatever became of the earlier ones.
    if (predecessor)
        co_await predecessor->finished();
    // The session may have changed while this save waited its turn, and a choice made under the
    // old one must not be sent with the new.
    if (!self || !stillCurrent(kept, atGeneration))
        co_return;
    const VelmoraFriendsClient calls = client;
    // Holds just this one flag, so the request says nothing about flags whose own saves are still
    // queued.
    Json body = Json::object();
    body[field] = value;
    std::optional<std::string> failure;
    auto call = calls.updateRideSocialPreferences(body, kept);
    try {
        co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self || !stillCurrent(kept, atGeneration))
        co_return;
    if (!failure) {
        confirmed.*flag = value;
        // Also clears the error an earlier save in the chain left behind.
        setSaveError(std::nullopt);
        co_return;
    }
    setSaveError(failure);
    std::optional<RideSocialPreferences> readBack;
    auto read = calls.rideSocialPreferences(kept);
    try {
        readBack = co_await read;
    } catch (const std::exception&) {
        FailureNote::caught("read back ride social preferences");
    }
    if (!self || !stillCurrent(kept, atGeneration))
        co_return;
    // Only this flag is taken from the reply, as other flags may have newer values still waiting
    // to be sent. If this read fails too, the last confirmed value stands.
    if (readBack)
        confirmed.*flag = (*readBack).*flag;
    // Only the latest change of this flag may touch what the rider sees.
    if (fieldRevisions[field] == revision) {
        visible.*flag = confirmed.*flag;
        emit preferencesChanged();
        tellRideWithOthers();
    }
}

void FriendsStore::sendRequest(const QString& personID)
{
    // The task is dropped and the coroutine runs on, as in the other calls for QML below; a
    // failure shows up in `errorText`.
    add(personID.toStdString());
}

void FriendsStore::acceptRequest(const QString& personID)
{
    accept(personID.toStdString());
}

void FriendsStore::removeFriend(const QString& friendID)
{
    remove(friendID.toStdString());
}

void FriendsStore::setFlag(const QString& field, bool value)
{
    const std::string name = field.toStdString();
    // A name for which no flag is found is ignored: nothing is shown, sent or reported.
    if (const auto flag = RideSocialPreferences::flag(name))
        set(*flag, name, value);
}

} // namespace tarvik
