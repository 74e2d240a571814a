#pragma once

#include "ride/hud/live/RideHUDReading.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// The climb widget while a climb lies within 300 m or under the rider; not present otherwise.
class RideHUDClimbCard {
    Q_GADGET
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString stage MEMBER stage CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int category MEMBER category CONSTANT)
    Q_PROPERTY(QString categoryLabel MEMBER categoryLabel CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QList<double> strip MEMBER strip CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDReading> details MEMBER details CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDReading> readings MEMBER readings CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)

public:
    bool present = false;
    QString stage; // "ahead" or "on"
    QString title;
    int category = 0; // 0 Cat 4 … 4 HC
    QString categoryLabel;
    QString status;
    QList<double> strip;            // [from, to] in metres
    QList<RideHUDReading> details;  // value, unit, label
    QList<RideHUDReading> readings; // value, unit, icon, spoken
    int index = 0;

    bool isEmpty() const { return !present; }
    bool operator==(const RideHUDClimbCard&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDClimbCard)
