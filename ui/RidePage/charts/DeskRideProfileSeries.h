#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// Which series the ride's profile can show: power, heart rate, cadence and the plan.
class DeskRideProfileSeries {
    Q_GADGET
    QML_VALUE_TYPE(rideProfileSeries)
    Q_PROPERTY(bool power MEMBER power CONSTANT)
    Q_PROPERTY(bool heartRate MEMBER heartRate CONSTANT)
    Q_PROPERTY(bool cadence MEMBER cadence CONSTANT)
    Q_PROPERTY(bool plan MEMBER plan CONSTANT)

public:
    bool power = false;
    bool heartRate = false;
    bool cadence = false;
    bool plan = false;

    bool operator==(const DeskRideProfileSeries&) const = default;
};

} // namespace tarvik
