#pragma once

#include "ride/courses/DrawingPoint.h"

#include <optional>
#include <vector>

namespace tarvik {

// A flat projection of latitude and longitude that keeps a course's proportions, north up.
struct RoutePlanarProjection {
    struct Coordinate {
        double lat = 0;
        double lon = 0;
    };

    static constexpr double minimumSpan = 0.000001;

    double minLat = 0;
    double minLon = 0;
    double latSpan = minimumSpan; // degrees, at least minimumSpan
    double lonSpan = minimumSpan; // degrees × lonScale, at least minimumSpan
    double lonScale = 1;          // cosine of the middle latitude

    // Nothing for no coordinates.
    static std::optional<RoutePlanarProjection> make(const std::vector<Coordinate>& coordinates);

    // The coordinate placed in `rect`, scaled to fit and centred.
    DrawingPoint point(double lat, double lon, const DrawingRect& rect) const;
};

} // namespace tarvik
