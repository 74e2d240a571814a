/*
 * Turns a rider's face and relation into the plain values of a row for QML.
 */
#include "DeskRiderMetRow.h"

#include "social/friends/FriendFace.h"

namespace tarvik {

namespace {

QString relationText(FriendsStore::Relation relation)
{
    switch (relation) {
    case FriendsStore::Relation::friend_:
        return QStringLiteral("friend");
    case FriendsStore::Relation::requested:
        return QStringLiteral("requested");
    case FriendsStore::Relation::incoming:
        return QStringLiteral("incoming");
    // `you` has no word of its own and reads as "none".
    case FriendsStore::Relation::you:
    case FriendsStore::Relation::none:
        break;
    }
    return QStringLiteral("none");
}

} // namespace

DeskRiderMetRow DeskRiderMetRow::of(const FriendFace& face, FriendsStore::Relation relation)
{
    // Both values come from the one argument, so `requested` is true exactly when the relation
    // reads "requested".
    return {QString::fromStdString(face.id), QString::fromStdString(face.name), QString::fromStdString(face.initials),
            relation == FriendsStore::Relation::requested, relationText(relation)};
}

} // namespace tarvik
