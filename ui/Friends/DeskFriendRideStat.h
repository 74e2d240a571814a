#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One figure under a friend's ride: its value as shown ("1:02:05", "214 W") and its label.
class DeskFriendRideStat {
    Q_GADGET
    QML_VALUE_TYPE(friendRideStat)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)

public:
    QString value;
    QString label;

    bool operator==(const DeskFriendRideStat&) const = default;
};

} // namespace tarvik
