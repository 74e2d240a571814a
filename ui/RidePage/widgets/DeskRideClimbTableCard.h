#pragma once

#include "DeskRideClimbRow.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The climbs widget's table: its column heads and its climbs; none without climbs.
class DeskRideClimbTableCard {
    Q_GADGET
    QML_VALUE_TYPE(rideClimbTable)
    Q_PROPERTY(QStringList columns MEMBER columns CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideClimbRow> rows MEMBER rows CONSTANT)

public:
    QStringList columns;
    QList<DeskRideClimbRow> rows;

    bool operator==(const DeskRideClimbTableCard&) const = default;
};

} // namespace tarvik
