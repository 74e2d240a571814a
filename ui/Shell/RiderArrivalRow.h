#pragma once

#include "Riders/RiderAccentPair.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The rider whose arrival plays: who (id, name, initials), whether signed in (a signed-out
// rider's avatar shows the signed-out pair) and the accent its arc and avatar are drawn in. An
// empty id: no arrival.
class RiderArrivalRow {
    Q_GADGET
    QML_VALUE_TYPE(riderArrivalRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(bool signedIn MEMBER signedIn CONSTANT)
    Q_PROPERTY(tarvik::RiderAccentPair accent MEMBER accent CONSTANT)

public:
    QString id;
    QString displayName;
    QString initials;
    bool signedIn = false;
    RiderAccentPair accent;

    bool operator==(const RiderArrivalRow&) const = default;
};

} // namespace tarvik
