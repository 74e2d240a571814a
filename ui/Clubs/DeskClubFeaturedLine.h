/*
 * Hands one ride's texts and button row to QML as a value: each property reads the public field of
 * the same name and has no change signal, so news arrives as a new value.
 */
#pragma once

#include "Events/DeskSignUpButtonRow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A featured ride to ride meanwhile, with its sign-up button's row.
class DeskClubFeaturedLine {
    Q_GADGET
    QML_VALUE_TYPE(clubFeaturedLine)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString tone MEMBER tone CONSTANT)
    Q_PROPERTY(QString when MEMBER when CONSTANT)
    Q_PROPERTY(QString routeID MEMBER routeID CONSTANT)
    Q_PROPERTY(tarvik::DeskSignUpButtonRow action MEMBER action CONSTANT)

public:
    QString id;
    QString title;
    QString kind;
    QString tone;
    QString when;
    QString routeID;
    DeskSignUpButtonRow action;

    // Covers the button's row too, so two lines differ when only that does.
    bool operator==(const DeskClubFeaturedLine&) const = default;
};

} // namespace tarvik
