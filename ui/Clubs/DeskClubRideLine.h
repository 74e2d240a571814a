/*
 * Holds a past ride's card as texts ready to show, built by DeskClubRows::rideLine.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A past club ride's card, with the initials of its first riders.
class DeskClubRideLine {
    Q_GADGET
    QML_VALUE_TYPE(clubRideLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString when MEMBER when CONSTANT)
    Q_PROPERTY(QString details MEMBER details CONSTANT)
    Q_PROPERTY(QStringList riders MEMBER riders CONSTANT)
    Q_PROPERTY(QString facts MEMBER facts CONSTANT)
    Q_PROPERTY(QString signedUp MEMBER signedUp CONSTANT)

public:
    // rideLine fills these by position, so their order is part of the contract: two QString fields
    // swapped here would still compile and show each other's text.
    QString id;
    QString title;
    // Label and tone come from the same event kind: a race gives "Race" here and "warning" in
    // `tone`.
    QString kind;
    QString tone;
    QString when;
    QString details;
    QStringList riders;
    QString facts;
    QString signedUp;

    bool operator==(const DeskClubRideLine&) const = default;
};

} // namespace tarvik
