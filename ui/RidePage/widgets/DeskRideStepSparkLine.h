#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// A step's power spark for a box of the asked size: shown or not, its points, the target's
// height and where the fade begins (-1: none of either).
class DeskRideStepSparkLine {
    Q_GADGET
    QML_VALUE_TYPE(rideStepSparkLine)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QList<QPointF> points MEMBER points CONSTANT)
    Q_PROPERTY(double target MEMBER target CONSTANT)
    Q_PROPERTY(double fade MEMBER fade CONSTANT)

public:
    bool shown = false;
    QList<QPointF> points;
    double target = -1;
    double fade = -1;

    bool operator==(const DeskRideStepSparkLine&) const = default;
};

} // namespace tarvik
