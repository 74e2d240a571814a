#pragma once

#include "ride/courses/RoutePosition.h"

namespace tarvik {

// The course part of a ride record: where the rider was, without lap distance and lap number.
struct RouteSample {
    double distanceMeters = 0.0; // negative while the rider stands behind the start
    double elevationMeters = 0.0;
    double grade = 0.0; // fraction
    double lat = 0.0;
    double lon = 0.0;

    static RouteSample of(const RoutePosition& position)
    {
        return {position.distanceMeters, position.elevationMeters, position.grade, position.lat, position.lon};
    }

    friend bool operator==(const RouteSample&, const RouteSample&) = default;
};

} // namespace tarvik
