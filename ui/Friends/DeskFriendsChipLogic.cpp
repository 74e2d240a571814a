/*
 * Feeds the friends chip from the store's friends list: `DeskFriendsChip` picks the faces and
 * words the title, and the results are converted for QML. Both getters read that list alone, so
 * `friendsChanged` is the one store signal passed on.
 */
#include "DeskFriendsChipLogic.h"

#include "library/desk/DeskFriendsChip.h"
#include "social/friends/FriendFace.h"

namespace tarvik {

DeskFriendsChipLogic::DeskFriendsChipLogic(QObject* parent) : QObject(parent) {}

void DeskFriendsChipLogic::setStore(FriendsStore* value)
{
    if (friends == value)
        return;
    // A replaced store must stop triggering `changed` here.
    if (friends)
        disconnect(friends, nullptr, this, nullptr);
    friends = value;
    if (friends)
        connect(friends, &FriendsStore::friendsChanged, this, &DeskFriendsChipLogic::changed);
    emit storeChanged();
    emit changed();
}

QList<DeskFriendRow> DeskFriendsChipLogic::faces() const
{
    QList<DeskFriendRow> out;
    if (!friends)
        return out;
    const Date now = friends->clock()->now();
    for (const Friend& f : DeskFriendsChip::faces(friends->friends()))
        out.push_back(DeskFriendRow::of(FriendFace::of(f, now)));
    return out;
}

QString DeskFriendsChipLogic::title() const
{
    // Empty without a store.
    return friends ? QString::fromStdString(DeskFriendsChip::title(friends->friends())) : QString();
}

} // namespace tarvik
