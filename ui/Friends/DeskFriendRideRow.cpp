/*
 * Converts a friend's ride into the strings a list row shows; the title, subtitle and stats come
 * from shared helpers, and the stats keep the order FriendRideStats::of yields.
 */
#include "DeskFriendRideRow.h"

#include "social/FriendRideStats.h"
#include "social/friends/FriendRideRowText.h"

namespace tarvik {

DeskFriendRideRow DeskFriendRideRow::of(const FriendRide& ride)
{
    DeskFriendRideRow row;
    row.id = QString::fromStdString(ride.id);
    row.title = QString::fromStdString(FriendRideRowText::title(ride));
    row.subtitle = QString::fromStdString(FriendRideRowText::subtitle(ride));
    for (const auto& cell : FriendRideStats::of(ride))
        row.stats.push_back({QString::fromStdString(cell.value), QString::fromStdString(cell.label)});
    return row;
}

} // namespace tarvik
