#include "RidersYouMetLogic.h"

#include "foundation/Date.h"

#include <qcoro/qcorotask.h>

namespace tarvik {

namespace {

QCoro::Task<> loadAfterRide(QPointer<FriendsStore> store, Date since, CancelToken token)
{
    if (!store)
        co_return;
    co_await store->loadSuggestionsAfterRide(since, token);
}

QString relationText(FriendsStore::Relation relation)
{
    switch (relation) {
    case FriendsStore::Relation::friend_:
        return QStringLiteral("friend");
    case FriendsStore::Relation::requested:
        return QStringLiteral("requested");
    case FriendsStore::Relation::incoming:
        return QStringLiteral("incoming");
    case FriendsStore::Relation::you:
    case FriendsStore::Relation::none:
        break;
    }
    return QStringLiteral("none");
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

QVariantList RidersYouMetLogic::cards() const
{
    QVariantList out;
    if (!friends)
        return out;
    const QVariantList people = friends->property("suggestions").toList();
    for (const QVariant& person : people) {
        QVariantMap card = person.toMap();
        card.insert(QStringLiteral("relation"),
                    relationText(friends->relation(card.value(QStringLiteral("id")).toString().toStdString())));
        out.push_back(card);
    }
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
    if (!complete || !friends || !start.isValid())
        return;
    loadAfterRide(friends, Date::fromUnix(start.toMSecsSinceEpoch() / 1000.0), running.token());
}

} // namespace tarvik
