#pragma once

#include "ride/hud/live/RideHUDScrubRow.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// The profile's scrub readout: the ride clock at the scrubbed moment and its lines; empty while
// nothing is scrubbed.
class RideHUDScrubReadout {
    Q_GADGET
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDScrubRow> items MEMBER items CONSTANT)

public:
    QString time;
    QList<RideHUDScrubRow> items;

    bool isEmpty() const { return time.isEmpty(); }
    bool operator==(const RideHUDScrubReadout&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDScrubReadout)
