#pragma once

#include "DeskFriendRow.h"
#include "DeskFriendsClubRow.h"
#include "DeskRiderMetRow.h"
#include "events/store/DeskSocial.h"
#include "social/friends/FriendsStore.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the friends card of the top bar shows over the rider's friends store: the first three
// friends, the link to all of them, the empty text, and the search over friends and riders met;
// and, while clubs are open, the first three of the rider's clubs with the link to all of them.
class DeskFriendsCardLogic : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarvik::FriendsStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool showsClubs READ showsClubs CONSTANT)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    // The first three friends, in the store's order.
    Q_PROPERTY(QList<tarvik::DeskFriendRow> listed READ listed NOTIFY changed)
    // Friend requests waiting for the rider's answer; none while signed out.
    Q_PROPERTY(int waitingRequests READ waitingRequests NOTIFY changed)
    // "All %lld friends" from four friends on, else empty.
    Q_PROPERTY(QString allFriends READ allFriends NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
    // The search: matching friends, riders met (with whether a request to them is under way),
    // and the no-match text when neither has any.
    Q_PROPERTY(QList<tarvik::DeskFriendRow> foundFriends READ foundFriends NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskRiderMetRow> foundRiders READ foundRiders NOTIFY changed)
    Q_PROPERTY(QString noMatch READ noMatch NOTIFY changed)
    // The home's events and clubs store (DeskSocial), whose clubs the card lists.
    Q_PROPERTY(QObject* social READ socialObject WRITE setSocialObject NOTIFY socialChanged)
    // The first three of the rider's clubs, in the store's order.
    Q_PROPERTY(QList<tarvik::DeskFriendsClubRow> clubRows READ clubRows NOTIFY clubsChanged)
    // "All %lld clubs" from four clubs on, else empty.
    Q_PROPERTY(QString allClubs READ allClubs NOTIFY clubsChanged)

public:
    explicit DeskFriendsCardLogic(QObject* parent = nullptr);

    FriendsStore* store() const { return friends.data(); }
    void setStore(FriendsStore* value);
    QString query() const { return typed; }
    void setQuery(const QString& value);
    QString title() const;
    bool showsClubs() const;
    bool signedIn() const;
    QList<DeskFriendRow> listed() const;
    int waitingRequests() const;
    QString allFriends() const;
    QString emptyText() const;
    bool searching() const { return !typed.isEmpty(); }
    QList<DeskFriendRow> foundFriends() const;
    QList<DeskRiderMetRow> foundRiders() const;
    QString noMatch() const;
    QObject* socialObject() const;
    void setSocialObject(QObject* value);
    QList<DeskFriendsClubRow> clubRows() const;
    QString allClubs() const;

    // "Add" on a rider met: a friend request, followed through the store's relation.
    Q_INVOKABLE void add(const QString& riderID);

signals:
    void storeChanged();
    void queryChanged();
    void changed();
    void socialChanged();
    void clubsChanged();

private:
    QPointer<FriendsStore> friends;
    QString typed;
    QPointer<DeskSocial> social;
};

} // namespace tarvik
