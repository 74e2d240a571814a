#pragma once

#include "ride/page/qt/RidePageGridCell.h"
#include <QList>
#include <QMetaType>

namespace tarvik {

// A lane of cells beside a row's side cell.
class RidePageGridLane {
    Q_GADGET
    Q_PROPERTY(QList<tarvik::RidePageGridCell> cells MEMBER cells CONSTANT)

public:
    QList<RidePageGridCell> cells;

    bool operator==(const RidePageGridLane&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGridLane)
