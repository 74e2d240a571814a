/*
 * Keeps the read side of a rider's social state: friends, requests and suggestions come in through
 * coroutines, and setters store them and signal. A read copies the session and the generation
 * before it waits, and applies its reply only if `stillCurrent` finds both unchanged; `reset`
 * raises the generation, which strands whatever is under way. Objects that must survive a wait are
 * copied into the coroutine, and a QPointer tells whether the store still exists. Failures go
 * through `settleRead` into one read error, which `errorText` shows only when no save error stands
 * before it.
 */
#include "social/friends/FriendsStore.h"

#include "account/VelmoraSyncError.h"
#include "account/sync/VelmoraRideSync.h"
#include "foundation/Sleep.h"

#include <QCollator>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace tarvik {

namespace {

// Gives no date both for a friend without a last ride and for a ride without a start, so `order`
// treats the two alike.
std::optional<Date> lastStart(const Friend& f)
{
    return f.lastRide ? f.lastRide->startedAt : std::nullopt;
}

} // namespace

FriendsStore::FriendsStore(VelmoraClient client, std::shared_ptr<VelmoraRideSync> sync,
                           std::shared_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), client(VelmoraFriendsClient(std::move(client))), accountSync(std::move(sync)), scheduler(std::move(scheduler))
{
    // The sync object is shared and may outlive the store, and the destructor does not take the
    // hook back, so the hook holds a QPointer and not `this`.
    const QPointer<FriendsStore> self(this);
    accountSync->socialAccountDidChange = [self] {
        if (!self)
            return;
        // Reset comes before the signal, so listeners of `accountChanged` find the store already
        // empty and the generation already raised.
        self->reset();
        emit self->accountChanged();
    };
    // Taken before the connection is made, so the first `sessionChanged` is compared with the real
    // starting state.
    lastSignedIn = signedIn();
    connect(accountSync.get(), &VelmoraRideSync::sessionChanged, this, [this] {
        // The session can change without the rider signing in or out, for example when only the
        // token is new; `signedInChanged` stays silent then.
        if (lastSignedIn == signedIn())
            return;
        lastSignedIn = signedIn();
        emit signedInChanged();
    });
}

FriendsStore::~FriendsStore() = default;

bool FriendsStore::signedIn() const
{
    return accountSync->session().has_value();
}

int FriendsStore::ridingCount() const
{
    // Compares the status itself, while `order` asks `isRiding()`; a paused friend can therefore
    // sort among the riders and still not be counted here.
    return static_cast<int>(std::count_if(friendList.begin(), friendList.end(),
                                          [](const Friend& f) { return f.status == Friend::Status::riding; }));
}

std::set<std::string> FriendsStore::friendIDs() const
{
    std::set<std::string> ids;
    for (const auto& f : friendList)
        ids.insert(f.id);
    return ids;
}

// Empties the store for a change of account or a refresh while signed out. The generation rises
// even when there was nothing to clear, so two signed-out refreshes in a row raise it by two.
void FriendsStore::reset()
{
    setFriends({});
    setRequests({});
    setSuggestions({});
    if (!asked.empty()) {
        asked.clear();
        emit requestedChanged();
    }
    sending.clear();
    setInviteCode(std::nullopt);
    ++generation;
    emit accountGenerationChanged();
    setVisible({});
    confirmed = {};
    setLoaded(false);
    // Raised, not set back to zero, so an old save can never match a newer revision. With save 3
    // under way, reset makes it 4 and the next change takes 5; when save 3 ends it sees 5 and
    // leaves the new handle in `saving` alone.
    ++preferenceRevision;
    fieldRevisions.clear();
    // Released, not cancelled: each waiting save finds the generation moved and sends nothing.
    saving.reset();
    setReadError(std::nullopt);
    setSaveError(std::nullopt);
}

// The whole session is compared, not just the user id, so a reply asked for with a replaced token
// is dropped although the generation has not moved.
bool FriendsStore::stillCurrent(const VelmoraSession& kept, std::int64_t atGeneration) const
{
    const auto& now = accountSync->session();
    return now && *now == kept && generation == atGeneration;
}

// An empty `failure` clears the error of an earlier read. Only the generation is checked here, so
// a read whose token was replaced meanwhile still records how it ended.
void FriendsStore::settleRead(std::int64_t atGeneration, const std::optional<std::string>& failure)
{
    if (generation != atGeneration)
        return;
    setReadError(failure);
}

// Riders first, then the later start, then the name without regard to case. Equal friends give
// false both ways, as a sort needs, and the stable sort then keeps them in the backend's order.
bool FriendsStore::order(const Friend& a, const Friend& b)
{
    if (a.isRiding() != b.isRiding())
        return a.isRiding();
    const auto startA = lastStart(a);
    const auto startB = lastStart(b);
    if (startA != startB) {
        // Here at most one start is missing, and the friend who has one goes first. When both are
        // missing they compare equal above and the name decides.
        if (!startA || !startB)
            return startA.has_value();
        return *startA > *startB;
    }
    // Built once, at the first comparison that gets as far as names, and then reused.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(QString::fromStdString(a.name), QString::fromStdString(b.name)) < 0;
}

// Both lists are applied together or not at all: if either read fails, the friends and requests
// shown before stay, and only the error changes.
QCoro::Task<> FriendsStore::refresh()
{
    const auto session = accountSync->session();
    if (!session) {
        reset();
        co_return;
    }
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    std::optional<std::vector<Friend>> list;
    std::optional<FriendRequests> requestLists;
    // Both reads go out at once; the friends list is awaited first.
    auto friendsCall = calls.friends(kept);
    auto requestsCall = calls.friendRequests(kept);
    try {
        list = co_await friendsCall;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (failure) {
        // The request read is not applied; it is awaited so nothing outlives the refresh.
        try {
            co_await requestsCall;
        } catch (const std::exception&) {
            // reported: the refresh failed already; this read is only awaited.
        }
    } else {
        try {
            requestLists = co_await requestsCall;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // The store may have been destroyed during either wait, so this check comes before the first
    // use of a member.
    if (!self)
        co_return;
    if (!failure && stillCurrent(kept, atGeneration)) {
        std::stable_sort(list->begin(), list->end(), order);
        setFriends(std::move(*list));
        // Passed as a copy, because the outgoing list is still needed below.
        setRequests(*requestLists);
        // Ids the backend no longer lists as asked leave, unless their request is being sent.
        std::set<std::string> narrowed;
        // With A, B and C asked, A listed as outgoing and B still being sent, A and B stay and C
        // leaves. Without the `sending` check, a refresh answered before B's request arrived would
        // make B look unasked.
        for (const auto& id : asked) {
            const bool listed = std::any_of(requestLists->outgoing.begin(), requestLists->outgoing.end(),
                                            [&](const FriendPerson& p) { return p.id == id; });
            if (listed || sending.contains(id))
                narrowed.insert(id);
        }
        asked = std::move(narrowed);
        emit requestedChanged();
    }
    settleRead(atGeneration, failure);
}

// The order of the checks decides when several fit: a person who is both in `asked` and among the
// incoming requests is shown as incoming. `asked` covers the time until a refresh lists a new
// request as outgoing.
FriendsStore::Relation FriendsStore::relation(const std::string& personID) const
{
    if (const auto& session = accountSync->session(); session && session->userID == personID)
        return Relation::you;
    for (const auto& f : friendList)
        if (f.id == personID)
            return Relation::friend_;
    for (const auto& p : pending.incoming)
        if (p.id == personID)
            return Relation::incoming;
    if (asked.contains(personID))
        return Relation::requested;
    for (const auto& p : pending.outgoing)
        if (p.id == personID)
            return Relation::requested;
    return Relation::none;
}

QCoro::Task<std::vector<FriendRide>> FriendsStore::rides(std::string friendID)
{
    const auto session = accountSync->session();
    if (!session)
        throw VelmoraSyncError::disconnected();
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    auto call = calls.friendRides(friendID, kept);
    std::vector<FriendRide> list = co_await call;
    // The list is thrown away rather than returned, so a caller never gets rides that were read
    // for another session.
    if (!self || !stillCurrent(kept, atGeneration))
        throw VelmoraSyncError::accountChanged();
    co_return list;
}

QCoro::Task<> FriendsStore::loadSuggestions(std::optional<Date> since)
{
    const auto session = accountSync->session();
    if (!session) {
        // Unlike `refresh`, this clears only the suggestions and leaves the generation alone.
        setSuggestions({});
        co_return;
    }
    const QPointer<FriendsStore> self(this);
    const VelmoraSession kept = *session;
    const std::int64_t atGeneration = generation;
    const VelmoraFriendsClient calls = client;
    std::optional<std::string> failure;
    std::optional<std::vector<FriendSuggestion>> list;
    auto call = calls.friendSuggestions(since, kept);
    try {
        list = co_await call;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!self)
        co_return;
    // A failed load leaves `list` empty, so the earlier suggestions stay on show beside the error.
    if (list && stillCurrent(kept, atGeneration))
        setSuggestions(std::move(*list));
    settleRead(atGeneration, failure);
}

QCoro::Task<> FriendsStore::loadSuggestionsAfterRide(Date since, CancelToken token)
{
    const QPointer<FriendsStore> self(this);
    // Held by the coroutine itself, so the sleep has its clock even if the store is destroyed
    // meanwhile.
    const std::shared_ptr<Scheduler> clock = scheduler;
    co_await refresh();
    if (!self || token.isCancelled())
        co_return;
    co_await loadSuggestions(since);
    if (!self)
        co_return;
    const bool slept = co_await sleepFor(*clock, 15.0, token);
    if (!slept || !self)
        co_return;
    co_await loadSuggestions(since);
}

// The pause is counted from the end of a refresh, not its start: with `open` and replies that take
// 2 s, refreshes start at 0, 32 and 64 s. The first one runs even if the token is already
// cancelled, and a cancel during a refresh takes effect after it.
QCoro::Task<> FriendsStore::keepFresh(bool open, CancelToken token)
{
    const QPointer<FriendsStore> self(this);
    const std::shared_ptr<Scheduler> clock = scheduler;
    const double interval = open ? 30.0 : 60.0;
    co_await refresh();
    while (self && !token.isCancelled()) {
        const bool slept = co_await sleepFor(*clock, interval, token);
        if (!slept || !self)
            co_return;
        co_await self->refresh();
    }
}

void FriendsStore::setFriends(std::vector<Friend> value)
{
    if (friendList == value)
        return;
    // Stored before the signal, as in the other setters, so a slot that reads the store sees the
    // new value.
    friendList = std::move(value);
    emit friendsChanged();
}

void FriendsStore::setRequests(FriendRequests value)
{
    if (pending == value)
        return;
    pending = std::move(value);
    emit requestsChanged();
}

void FriendsStore::setSuggestions(std::vector<FriendSuggestion> value)
{
    if (suggested == value)
        return;
    suggested = std::move(value);
    emit suggestionsChanged();
}

void FriendsStore::setInviteCode(std::optional<std::string> value)
{
    if (code == value)
        return;
    code = std::move(value);
    emit inviteCodeChanged();
}

void FriendsStore::setVisible(RideSocialPreferences value)
{
    if (visible == value)
        return;
    visible = value;
    emit preferencesChanged();
}

void FriendsStore::setLoaded(bool value)
{
    if (loaded == value)
        return;
    loaded = value;
    emit preferencesLoadedChanged();
}

// Signals only when the visible text changes. With save error "A" standing, a read error going
// from none to "B" is stored silently, since `errorText` gives "A" before and after.
void FriendsStore::setReadError(std::optional<std::string> value)
{
    if (readError == value)
        return;
    const auto before = errorText();
    readError = std::move(value);
    if (errorText() != before)
        emit errorTextChanged();
}

// Clearing save error "A" while read error "B" is stored does signal, because the text changes
// from "A" to "B". Loading the preferences does not clear this error; a later successful save or a
// reset does.
void FriendsStore::setSaveError(std::optional<std::string> value)
{
    if (saveError == value)
        return;
    const auto before = errorText();
    saveError = std::move(value);
    if (errorText() != before)
        emit errorTextChanged();
}

void FriendsStore::tellRideWithOthers()
{
    // An empty `std::function` throws when called, and setting the hook is optional.
    if (rideWithOthersDidChange)
        rideWithOthersDidChange(visible.rideWithOthers);
}

QString FriendsStore::errorTextValue() const
{
    const auto text = errorText();
    return text ? QString::fromStdString(*text) : QString();
}

void FriendsStore::refreshNow()
{
    // The task is dropped but the coroutine runs on; how it ended shows in the signals and
    // `errorText`.
    refresh();
}

} // namespace tarvik
