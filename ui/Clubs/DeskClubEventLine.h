#pragma once

#include "Events/DeskSignUpButtonRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A coming club ride's row: its date block, time, kind, course line and going count, and the
// sign-up button's row now; `join` is the title of its way in now, empty for none.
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
    Q_PROPERTY(QString weekday MEMBER weekday CONSTANT)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString courseLine MEMBER courseLine CONSTANT)
    Q_PROPERTY(QString going MEMBER going CONSTANT)
    Q_PROPERTY(tarvik::DeskSignUpButtonRow action MEMBER action CONSTANT)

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
    QString weekday;
    QString day;
    QString time;
    QString courseLine;
    QString going;
    DeskSignUpButtonRow action;

    bool operator==(const DeskClubEventLine&) const = default;
};

} // namespace tarvik
