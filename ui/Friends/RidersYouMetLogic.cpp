/*
 * Loads the riders met since a ride's start and shows the store's suggestions as rows. The store,
 * the start and completion may come in any order: each leads to `restart`, which loads only when
 * all three are there. Rows are not cached; the store's signals raise `cardsChanged`, and `cards`
 * builds them anew.
 */
#include "RidersYouMetLogic.h"

#include "foundation/Date.h"
#include "social/friends/FriendFace.h"

#include <qcoro/qcorotask.h>

namespace tarvik {

namespace {

// A free function that works only on its arguments, so it needs no check that the object which
// started it still exists.
QCoro::Task<> loadAfterRide(QPointer<FriendsStore> store, Date since, CancelToken token)
{
    if (!store)
        co_return;
    co_await store->loadSuggestionsAfterRide(since, token);
}
} // namespace

RidersYouMetLogic::RidersYouMetLogic(QObject* parent) : QObject(parent) {}

RidersYouMetLogic::~RidersYouMetLogic()
{
    running.cancel();
}

void RidersYouMetLogic::componentComplete()
{
    complete = true;
    restart();
}

void RidersYouMetLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends) {
        // Friends and requests count as well as suggestions, because each row's relation and the
        // `shows` answer can change while the list of people stays the same.
        for (auto signal : {&FriendsStore::suggestionsChanged, &FriendsStore::friendsChanged, &FriendsStore::requestsChanged,
                            &FriendsStore::requestedChanged, &FriendsStore::signedInChanged})
            connect(friends, signal, this, &RidersYouMetLogic::cardsChanged);
    }
    emit storeChanged();
    emit cardsChanged();
    restart();
}

void RidersYouMetLogic::setSince(const QDateTime& value)
{
    if (start == value)
        return;
    start = value;
    emit sinceChanged();
    restart();
}

bool RidersYouMetLogic::shows() const
{
    return friends && friends->signedIn() && !friends->suggestions().empty();
}

QList<DeskRiderMetRow> RidersYouMetLogic::cards() const
{
    QList<DeskRiderMetRow> out;
    if (!friends)
        return out;
    for (const FriendSuggestion& person : friends->suggestions())
        out.push_back(DeskRiderMetRow::of(FriendFace::of(person), friends->relation(person.id)));
    return out;
}

void RidersYouMetLogic::add(const QString& personID)
{
    if (friends)
        friends->sendRequest(personID);
}

void RidersYouMetLogic::accept(const QString& personID)
{
    if (friends)
        friends->acceptRequest(personID);
}

void RidersYouMetLogic::restart()
{
    running.cancel();
    running = CancelSource();
    // A start never set is an invalid QDateTime, so there is no moment to load from.
    if (!complete || !friends || !start.isValid())
        return;
    loadAfterRide(friends, Date::fromUnix(start.toMSecsSinceEpoch() / 1000.0), running.token());
}

} // namespace tarvik
