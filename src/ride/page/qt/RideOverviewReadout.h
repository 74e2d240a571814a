#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// A number of the overview chart's readout: its label and value, the series it is of
// ("power", "heartRate", "cadence", else a zone's) and the zone.
class RideOverviewReading {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(int zone MEMBER zone CONSTANT)

public:
    QString label;
    QString value;
    QString tint;
    int zone = 0;

    bool operator==(const RideOverviewReading&) const = default;
};

// The overview chart's readout under the pointer: the ride time and its numbers.
class RideOverviewReadout {
    Q_GADGET
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QList<tarvik::RideOverviewReading> items MEMBER items CONSTANT)

public:
    QString time;
    QList<RideOverviewReading> items;

    bool operator==(const RideOverviewReadout&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideOverviewReading)
Q_DECLARE_METATYPE(tarvik::RideOverviewReadout)
