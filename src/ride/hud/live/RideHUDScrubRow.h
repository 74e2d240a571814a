#pragma once

#include <QMetaType>
#include <QString>

namespace tarvik {

// One line of the profile's scrub readout: power, heart rate or the target at the scrubbed moment.
class RideHUDScrubRow {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(int zoneSlot MEMBER zoneSlot CONSTANT)

public:
    QString label;
    QString value;
    QString tint;     // "zone", "power", "heartRate" or "quiet"
    int zoneSlot = 0; // the zone's colour slot, for a "zone" tint

    bool operator==(const RideHUDScrubRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDScrubRow)
