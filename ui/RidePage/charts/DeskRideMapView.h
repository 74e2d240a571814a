#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarvik {

// What the track map looks at: its centre and the latitude and longitude it spans.
class DeskRideMapView {
    Q_GADGET
    QML_VALUE_TYPE(rideMapView)
    Q_PROPERTY(double latitude MEMBER latitude CONSTANT)
    Q_PROPERTY(double longitude MEMBER longitude CONSTANT)
    Q_PROPERTY(double latitudeSpan MEMBER latitudeSpan CONSTANT)
    Q_PROPERTY(double longitudeSpan MEMBER longitudeSpan CONSTANT)

public:
    double latitude = 0;
    double longitude = 0;
    double latitudeSpan = 0;
    double longitudeSpan = 0;

    bool operator==(const DeskRideMapView&) const = default;
};

} // namespace tarvik
