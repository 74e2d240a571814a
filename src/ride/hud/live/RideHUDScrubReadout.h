#pragma once

#include "ride/hud/live/RideHUDScrubRow.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace tarvik {

// The profile's scrub readout: the ride clock at the scrubbed moment and its lines; empty while
// nothing is scrubbed.
class RideHUDScrubReadout {
    Q_GADGET
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QVariantList items READ itemValues CONSTANT)

public:
    QString time;
    QList<RideHUDScrubRow> items;

    QVariantList itemValues() const
    {
        QVariantList list;
        for (const RideHUDScrubRow& row : items)
            list.append(QVariant::fromValue(row));
        return list;
    }
    bool isEmpty() const { return time.isEmpty(); }
    bool operator==(const RideHUDScrubReadout&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDScrubReadout)
