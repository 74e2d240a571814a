/*
 * Flattens a friend's ride into a QVariantMap of ready strings, so that QML reads the row by key.
 * `FriendRideRowText` words the two lines and `FriendRideStats` supplies the figures.
 */
#include "DeskFriendRideRowLogic.h"

#include "social/FriendRideStats.h"
#include "social/friends/FriendRideRowText.h"

#include <QVariantList>

namespace tarvik {

QVariantMap DeskFriendRideRowLogic::shown(const FriendRide& ride)
{
    QVariantMap row;
    row.insert(QStringLiteral("id"), QString::fromStdString(ride.id));
    row.insert(QStringLiteral("title"), QString::fromStdString(FriendRideRowText::title(ride)));
    row.insert(QStringLiteral("subtitle"), QString::fromStdString(FriendRideRowText::subtitle(ride)));
    QVariantList stats;
    // The figures keep their given order; with none, "stats" is still inserted, as an empty list.
    for (const auto& cell : FriendRideStats::of(ride)) {
        QVariantMap m;
        m.insert(QStringLiteral("value"), QString::fromStdString(cell.value));
        m.insert(QStringLiteral("label"), QString::fromStdString(cell.label));
        stats.push_back(m);
    }
    row.insert(QStringLiteral("stats"), stats);
    return row;
}

} // namespace tarvik
