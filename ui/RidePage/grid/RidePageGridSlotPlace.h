#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Where one drop slot of the grid stands while it is customised: the row it ends, the widget a
// drop there goes before (empty: after the row's last), and its rectangle in the grid.
class RidePageGridSlotPlace {
    Q_GADGET
    QML_VALUE_TYPE(ridePageGridSlotPlace)
    Q_PROPERTY(QString row MEMBER row CONSTANT)
    Q_PROPERTY(QString before MEMBER before CONSTANT)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)

public:
    QString row;
    QString before;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const RidePageGridSlotPlace&) const = default;
};

} // namespace tarvik
