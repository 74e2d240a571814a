#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A coming club ride's row; `join` is the title of its way in now, empty for none.
class DeskClubEventLine {
    Q_GADGET
    QML_VALUE_TYPE(clubEventLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString when MEMBER when CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(bool isGoing MEMBER isGoing CONSTANT)
    Q_PROPERTY(QString routeID MEMBER routeID CONSTANT)
    Q_PROPERTY(QString join MEMBER join CONSTANT)

public:
    QString id;
    QString title;
    QString kind;
    QString tone;
    QString when;
    QString details;
    bool isGoing = false;
    QString routeID;
    QString join;

    bool operator==(const DeskClubEventLine&) const = default;
};

} // namespace tarvik
