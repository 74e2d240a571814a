#pragma once

#include "DeskRideProfileDot.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// The profile's scrub rule at a moment: where it stands across the chart and its dots, power
// first, then heart rate.
class DeskRideProfileRule {
    Q_GADGET
    QML_VALUE_TYPE(deskRideProfileRule)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(QList<tarvik::DeskRideProfileDot> dots MEMBER dots CONSTANT)

public:
    double x = 0;
    QList<DeskRideProfileDot> dots;

    bool operator==(const DeskRideProfileRule&) const = default;
};

} // namespace tarvik
