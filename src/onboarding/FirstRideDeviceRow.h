#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One device row of the trainer step as the rider sees it: the device, the role it is listed for
// ("trainer", "heartRate", ...), its state ("idle", "pairing", "ready"), the live reading while
// ready, the line under its name, and whether its "Pair" is the suggested one.
struct FirstRideDeviceRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(QString reading MEMBER reading CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool prominent MEMBER prominent CONSTANT)

public:
    QString id;
    QString name;
    QString type;
    QString state;
    QString reading;
    QString detail;
    bool prominent = false;

    bool operator==(const FirstRideDeviceRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::FirstRideDeviceRow)
