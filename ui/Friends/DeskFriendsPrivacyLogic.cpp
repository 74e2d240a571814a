/*
 * Feeds the privacy page from a FriendsStore: getters work out their answers from the store on
 * each call, and the store's change signals are folded into one `changed` that tells QML to read
 * them again. Loading is a chain of coroutines begun by `restart`, which acts only once the
 * component is complete and a signed-in store is set, and which runs again when the store or its
 * account changes. Each restart cancels the token of the load before it. Edits are handed to the
 * store, not kept here.
 */
#include "DeskFriendsPrivacyLogic.h"

#include "social/friends/FriendFace.h"

#include "social/FriendInvite.h"

namespace tarvik {

DeskFriendsPrivacyLogic::DeskFriendsPrivacyLogic(QObject* parent) : QObject(parent) {}

DeskFriendsPrivacyLogic::~DeskFriendsPrivacyLogic()
{
    // A load suspended at a `co_await` holds its own copy of the token, so it can still see the
    // cancel after this object is gone.
    running.cancel();
}

void DeskFriendsPrivacyLogic::componentComplete()
{
    complete = true;
    // A store bound in QML is set before this call, when `restart` still returns early, so the
    // first load starts here.
    restart();
}

void DeskFriendsPrivacyLogic::setStore(FriendsStore* value)
{
    if (friendsStore == value)
        return;
    // Otherwise the store left behind would go on firing `changed` and `restart` here, and setting
    // it again later would connect each signal twice.
    if (friendsStore)
        disconnect(friendsStore, nullptr, this, nullptr);
    friendsStore = value;
    if (friendsStore) {
        for (const auto signal : {&FriendsStore::friendsChanged, &FriendsStore::preferencesChanged,
                                  &FriendsStore::preferencesLoadedChanged, &FriendsStore::errorTextChanged,
                                  &FriendsStore::signedInChanged, &FriendsStore::inviteCodeChanged})
            connect(friendsStore, signal, this, &DeskFriendsPrivacyLogic::changed);
        // Signing in on the open page loads what the page shows: once the store has let go of
        // the account before, so the load is not dropped as one of the old account's.
        connect(friendsStore, &FriendsStore::accountChanged, this, &DeskFriendsPrivacyLogic::restart);
    }
    emit storeChanged();
    emit changed();
    restart();
}

void DeskFriendsPrivacyLogic::restart()
{
    // Cancelled before it is replaced, since afterwards nothing here could reach the old token.
    // This comes before the checks below, so that clearing the store also stops a load under way.
    running.cancel();
    running = CancelSource();
    // Signed out, showing the page asks the backend nothing.
    if (!complete || !friendsStore || !friendsStore->signedIn())
        return;
    appear(running.token());
}

QCoro::Task<> DeskFriendsPrivacyLogic::appear(CancelToken token)
{
    // After a `co_await` this object may be deleted, so no member is read until `self` has been
    // checked. `store` stays the one the load began with, even if `friendsStore` changes
    // meanwhile.
    const QPointer<DeskFriendsPrivacyLogic> self(this);
    const QPointer<FriendsStore> store = friendsStore;
    co_await loadFlags();
    if (!self || !store || token.isCancelled())
        co_return;
    co_await store->refresh();
    if (!self || !store || token.isCancelled())
        co_return;
    co_await store->loadInviteCode(false);
}

// Needs a store, as it is used before the first check; `restart` and `retry` both test for one
// before they get here.
QCoro::Task<> DeskFriendsPrivacyLogic::loadFlags()
{
    const QPointer<DeskFriendsPrivacyLogic> self(this);
    const QPointer<FriendsStore> store = friendsStore;
    co_await store->loadPreferences();
    if (!self || !store)
        co_return;
    // The store's one error slot is cleared by the next good read of anything; the page keeps
    // saying why its flags did not load until they do.
    const auto failure = store->preferencesLoaded() ? std::nullopt : store->errorText();
    loadFailure = failure ? std::optional<QString>(QString::fromStdString(*failure)) : std::nullopt;
    // `loadFailure` lives here and not in the store, so no store signal would announce its change.
    emit changed();
}

void DeskFriendsPrivacyLogic::setLastRideAt(const QDateTime& value)
{
    if (lastRide == value)
        return;
    lastRide = value;
    emit changed();
}

// Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s. The fallback reads the store's
// clock, so the preview getters check for a store before they call this.
Date DeskFriendsPrivacyLogic::lastRideDate() const
{
    if (lastRide.isValid())
        return Date::fromUnix(static_cast<double>(lastRide.toMSecsSinceEpoch()) / 1000.0);
    return friendsStore->clock()->now().addingSeconds(-86400);
}

bool DeskFriendsPrivacyLogic::signedIn() const
{
    return friendsStore && friendsStore->signedIn();
}

bool DeskFriendsPrivacyLogic::loaded() const
{
    return friendsStore && friendsStore->preferencesLoaded();
}

DeskFriendsPrivacyFlags DeskFriendsPrivacyLogic::flags() const
{
    return friendsStore ? DeskFriendsPrivacyFlags::of(friendsStore->preferences()) : DeskFriendsPrivacyFlags();
}

// The store's current error wins. If the flags failed to load and a later good read cleared that
// error, the remembered failure is still shown, and it drops out once `loaded` is true without
// being reset.
QString DeskFriendsPrivacyLogic::notice() const
{
    const auto text = friendsStore ? friendsStore->errorText() : std::nullopt;
    if (text)
        return QString::fromStdString(*text);
    return loadFailure && !loaded() ? *loadFailure : QString();
}

bool DeskFriendsPrivacyLogic::canRetry() const
{
    return friendsStore && !friendsStore->preferencesLoaded();
}

// The example goes through the same FriendFace and row steps as the real friends in `friendsList`,
// so both are worded by the same code.
DeskFriendRow DeskFriendsPrivacyLogic::previewRiding() const
{
    if (!friendsStore)
        return {};
    return DeskFriendRow::of(FriendFace::of(friendsStore->preferences().previewFriend(true, lastRideDate()), friendsStore->clock()->now()));
}

DeskFriendRow DeskFriendsPrivacyLogic::previewIdle() const
{
    if (!friendsStore)
        return {};
    return DeskFriendRow::of(FriendFace::of(friendsStore->preferences().previewFriend(false, lastRideDate()), friendsStore->clock()->now()));
}

DeskFriendRideRow DeskFriendsPrivacyLogic::previewRide() const
{
    if (!friendsStore)
        return {};
    return DeskFriendRideRow::of(friendsStore->preferences().previewRide(lastRideDate()));
}

QList<DeskFriendRow> DeskFriendsPrivacyLogic::friendsList() const
{
    QList<DeskFriendRow> out;
    if (!friendsStore)
        return out;
    // Read once, so that all rows are measured against the same moment.
    const Date now = friendsStore->clock()->now();
    for (const auto& f : friendsStore->friends())
        out.push_back(DeskFriendRow::of(FriendFace::of(f, now)));
    return out;
}

QString DeskFriendsPrivacyLogic::inviteShown() const
{
    return hasInviteCode() ? QString::fromStdString(FriendInvite::shown(*friendsStore->inviteCode())) : QString();
}

bool DeskFriendsPrivacyLogic::hasInviteCode() const
{
    return friendsStore && friendsStore->inviteCode().has_value();
}

void DeskFriendsPrivacyLogic::setFlag(const QString& field, bool value)
{
    if (!loaded())
        return;
    friendsStore->setFlag(field, value);
}

void DeskFriendsPrivacyLogic::flip(const QString& field)
{
    // Tested before `flags` is read: until the load is done, the opposite of a value there would
    // not be the opposite of the rider's choice.
    if (!loaded())
        return;
    setFlag(field, !flags().flag(field));
}

void DeskFriendsPrivacyLogic::retry()
{
    if (friendsStore)
        loadFlags();
}

void DeskFriendsPrivacyLogic::resetCode()
{
    if (friendsStore)
        friendsStore->loadInviteCode(true);
}

void DeskFriendsPrivacyLogic::remove(const QString& friendID)
{
    if (friendsStore)
        friendsStore->remove(friendID.toStdString());
}

} // namespace tarvik
