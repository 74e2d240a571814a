#pragma once

#include "DeskRideNumber.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the details widget shows: its title, how many columns and its cells.
class DeskRideDetailsCard {
    Q_GADGET
    QML_VALUE_TYPE(rideDetailsCard)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(int columns MEMBER columns CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideNumber> cells MEMBER cells CONSTANT)

public:
    QString title;
    int columns = 0; // 0 for a widget the page does not hold
    QList<DeskRideNumber> cells;

    bool operator==(const DeskRideDetailsCard&) const = default;
};

} // namespace tarvik
