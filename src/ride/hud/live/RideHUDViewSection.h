#pragma once

#include "ride/hud/live/RideHUDViewOption.h"

#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// One section of the ride's view panel (the view, the map's style, its range) with its choices.
class RideHUDViewSection {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QList<tarvik::RideHUDViewOption> options MEMBER options CONSTANT)

public:
    QString title;
    QList<RideHUDViewOption> options;
    bool operator==(const RideHUDViewSection&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RideHUDViewSection)
