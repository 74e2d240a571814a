#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A dot of the profile's scrub rule: its height in the chart and its colour.
class DeskRideProfileDot {
    Q_GADGET
    QML_VALUE_TYPE(deskRideProfileDot)
    Q_PROPERTY(double y MEMBER y CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    double y = 0;
    QColor color;

    bool operator==(const DeskRideProfileDot&) const = default;
};

} // namespace tarvik
