#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One club row of the friends and clubs card.
class DeskFriendsClubRow {
    Q_GADGET
    QML_VALUE_TYPE(friendsClubRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QString logo MEMBER logo CONSTANT)
    Q_PROPERTY(QString members MEMBER members CONSTANT)
    Q_PROPERTY(QString online MEMBER online CONSTANT)

public:
    QString id;
    QString name;
    QString initials;
    QColor color; // opaque
    QString logo; // empty: the badge shows the initials
    QString members;
    QString online; // "N online", empty while nobody rides

    bool operator==(const DeskFriendsClubRow&) const = default;
};

} // namespace tarvik
