#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// One zone of the power or heart-rate zones widget: the zone, its label and name (power zones
// only), its range, the share of the counted seconds with the bar against the largest share,
// the time and percent as texts and the zone's colour.
class DeskRideZoneRow {
    Q_GADGET
    QML_VALUE_TYPE(rideZoneRow)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString range MEMBER range CONSTANT)
    Q_PROPERTY(double share MEMBER share CONSTANT)
    Q_PROPERTY(double bar MEMBER bar CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString percent MEMBER percent CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    int zone = 0;
    QString label;
    QString name; // empty for heart-rate zones
    QString range;
    double share = 0;
    double bar = 0;
    QString time;
    QString percent;
    QColor color;

    bool operator==(const DeskRideZoneRow&) const = default;
};

// The zones widget's table: what its zones are counted against ("FTP 280 W", empty without),
// whether they are heart-rate zones, and its rows.
class DeskRideZoneTable {
    Q_GADGET
    QML_VALUE_TYPE(rideZoneTable)
    Q_PROPERTY(QString reference MEMBER reference CONSTANT)
    Q_PROPERTY(bool heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideZoneRow> rows MEMBER rows CONSTANT)

public:
    QString reference;
    bool heartRate = false;
    QList<DeskRideZoneRow> rows;

    bool operator==(const DeskRideZoneTable&) const = default;
};

} // namespace tarvik
