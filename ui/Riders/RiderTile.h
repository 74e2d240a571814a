#pragma once

#include "RiderAccentPair.h"
#include "RiderTileStatRow.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One rider's tile of the rider picker: who (id, name, initials, e-mail), whether a PIN guards the
// rider, whether they are signed in and the open rider, the last-active line, the spoken label and
// the figures under the tile. The accent is the colour pair the rider avatars of the whole app read
// (`riderAccentColors`). An empty id: no such rider.
class RiderTile {
    Q_GADGET
    QML_VALUE_TYPE(riderTile)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString displayName MEMBER displayName CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(bool hasPIN MEMBER hasPIN CONSTANT)
    Q_PROPERTY(bool signedIn MEMBER signedIn CONSTANT)
    Q_PROPERTY(bool isCurrent MEMBER isCurrent CONSTANT)
    Q_PROPERTY(tarvik::RiderAccentPair accent MEMBER accent CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(QString accessibilityLabel MEMBER accessibilityLabel CONSTANT)
    Q_PROPERTY(QList<tarvik::RiderTileStatRow> stats MEMBER stats CONSTANT)

public:
    QString id;
    QString displayName;
    QString initials;
    QString email;
    bool hasPIN = false;
    bool signedIn = false;
    bool isCurrent = false;
    RiderAccentPair accent;
    QString statusText;
    QString accessibilityLabel;
    QList<RiderTileStatRow> stats;

    bool operator==(const RiderTile&) const = default;
};

} // namespace tarvik
