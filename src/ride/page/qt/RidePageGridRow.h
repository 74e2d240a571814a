#pragma once

#include "ride/page/qt/RidePageGridLane.h"
#include "ride/page/qt/RidePageGridSlot.h"
#include <QList>
#include <QMetaType>
#include <QString>

namespace tarvik {

// A row of the page grid: its cells side by side, or a side cell beside lanes of cells; with its drop slot while customised.
class RidePageGridRow {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(bool side MEMBER side CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageGridCell> cells MEMBER cells CONSTANT)
    Q_PROPERTY(tarvik::RidePageGridCell sideCell MEMBER sideCell CONSTANT)
    Q_PROPERTY(QList<tarvik::RidePageGridLane> lanes MEMBER lanes CONSTANT)
    Q_PROPERTY(bool hasSlot MEMBER hasSlot CONSTANT)
    Q_PROPERTY(tarvik::RidePageGridSlot slot MEMBER slot CONSTANT)

public:
    QString id;
    bool side = false;
    QList<RidePageGridCell> cells;
    RidePageGridCell sideCell;
    QList<RidePageGridLane> lanes;
    bool hasSlot = false;
    RidePageGridSlot slot;

    bool operator==(const RidePageGridRow&) const = default;
};

} // namespace tarvik

Q_DECLARE_METATYPE(tarvik::RidePageGridRow)
