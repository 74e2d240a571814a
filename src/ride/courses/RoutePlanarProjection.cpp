/*
 * make() measures the extent of the coordinates, and point() uses it to fit and centre them in a
 * rectangle.
 */
#include "ride/courses/RoutePlanarProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

std::optional<RoutePlanarProjection> RoutePlanarProjection::make(const std::vector<Coordinate>& coordinates)
{
    if (coordinates.empty())
        return std::nullopt;
    double lowLat = coordinates.front().lat;
    double highLat = lowLat;
    double lowLon = coordinates.front().lon;
    double highLon = lowLon;
    for (const Coordinate& c : coordinates) {
        lowLat = std::min(lowLat, c.lat);
        highLat = std::max(highLat, c.lat);
        lowLon = std::min(lowLon, c.lon);
        highLon = std::max(highLon, c.lon);
    }
    RoutePlanarProjection projection;
    projection.minLat = lowLat;
    projection.minLon = lowLon;
    // A degree of longitude shrinks with the cosine of the latitude; at 60° it is half as long as
    // a degree of latitude.
    projection.lonScale = std::cos((lowLat + highLat) / 2 * std::numbers::pi / 180);
    // The lower bound keeps point() from dividing by zero when all latitudes are equal.
    projection.latSpan = std::max(highLat - lowLat, minimumSpan);
    projection.lonSpan = std::max((highLon - lowLon) * projection.lonScale, minimumSpan);
    return projection;
}

DrawingPoint RoutePlanarProjection::point(double lat, double lon, const DrawingRect& rect) const
{
    // The smaller scale lets both directions fit without distortion.
    const double s = std::min(rect.height / latSpan, rect.width / lonSpan);
    // Latitude is subtracted because drawing y grows downwards.
    return {rect.midX() - lonSpan * s / 2 + s * (lon - minLon) * lonScale,
            rect.midY() + latSpan * s / 2 - s * (lat - minLat)};
}

} // namespace tarvik
