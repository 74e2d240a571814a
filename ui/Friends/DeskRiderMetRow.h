#pragma once

#include "social/friends/FriendsStore.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

struct FriendFace;

// A rider met on a shared ride as the friends views offer them: who (`FriendFace`), whether the
// rider's friend request to them is under way, and how they relate to the rider ("friend",
// "requested", "incoming", "none").
class DeskRiderMetRow {
    Q_GADGET
    QML_VALUE_TYPE(riderMetRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(bool requested MEMBER requested CONSTANT)
    Q_PROPERTY(QString relation MEMBER relation CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    bool requested = false;
    QString relation;

    bool operator==(const DeskRiderMetRow&) const = default;

    static DeskRiderMetRow of(const FriendFace& face, FriendsStore::Relation relation);
};

} // namespace tarvik
