#pragma once

#include "DeskFriendRideStat.h"
#include "social/FriendRide.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One ride of a friend as its row shows it: the title and the line under it
// (`FriendRideRowText`) and the figures the friend shares (`FriendRideStats`).
class DeskFriendRideRow {
    Q_GADGET
    QML_VALUE_TYPE(friendRideRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskFriendRideStat> stats MEMBER stats CONSTANT)

public:
    QString id;
    QString title;
    QString subtitle;
    QList<DeskFriendRideStat> stats;

    bool operator==(const DeskFriendRideRow&) const = default;

    static DeskFriendRideRow of(const FriendRide& ride);
};

} // namespace tarvik
