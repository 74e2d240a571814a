#pragma once

#include "ride/hud/live/RideHUDReading.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// The climb-top toast just after a climb's top; not present otherwise.
class RideHUDClimbTop {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString heading MEMBER heading CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(int category MEMBER category CONSTANT)
    Q_PROPERTY(QString categoryLabel MEMBER categoryLabel CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDReading> readings MEMBER readings CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)

public:
    bool present = false;
    QString title;
    QString heading;
    QString time;
    int category = 0;
    QString categoryLabel;
    QList<RideHUDReading> readings; // value, unit
    QString key;                    // lap and climb index, one per topped climb

    bool isEmpty() const { return !present; }
    bool operator==(const RideHUDClimbTop&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDClimbTop)
