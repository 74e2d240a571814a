/*
 * Lays a course out as a flat map and places it in a canvas around the rider. `make` measures the
 * extent once; `fit` then derives scale and shift for a canvas and rider position, and `project`
 * must be given that fit to turn coordinates into canvas points. `thinned` and `split` work on the
 * point list alone, so an index from `split` is valid only for the list it was given.
 */
#include "ride/hud/RideCourseMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

std::vector<Route::Point> RideCourseMap::thinned(const std::vector<Route::Point>& points, int limit)
{
    const auto n = points.size();
    // A limit of 1 would also divide by zero in the step below.
    if (limit < 2 || static_cast<std::size_t>(limit) >= n)
        return points;
    std::vector<Route::Point> out;
    out.reserve(static_cast<std::size_t>(limit));
    // The step exceeds 1, so no point is picked twice: five points cut to three give a step of 2
    // and indexes 0, 2 and 4.
    const double step = static_cast<double>(n - 1) / (limit - 1);
    for (int i = 0; i < limit; ++i)
        out.push_back(points[static_cast<std::size_t>(std::round(step * i))]);
    return out;
}

std::optional<RideCourseMap> RideCourseMap::make(const std::vector<Route::Point>& points, double maxMetersPerPoint)
{
    if (points.size() < 2)
        return std::nullopt;
    const auto [latLo, latHi] = std::minmax_element(points.begin(), points.end(),
                                                    [](const auto& a, const auto& b) { return a.lat < b.lat; });
    const auto [lonLo, lonHi] = std::minmax_element(points.begin(), points.end(),
                                                    [](const auto& a, const auto& b) { return a.lon < b.lon; });
    RideCourseMap m;
    m.midLat = (latLo->lat + latHi->lat) / 2;
    m.midLon = (lonLo->lon + lonHi->lon) / 2;
    m.lonScale = metersPerDegreeLon * std::cos(m.midLat * std::numbers::pi / 180);
    // The minimum of 1 m keeps `fit` from dividing by zero on a course that runs due north.
    m.width = std::max((lonHi->lon - lonLo->lon) * m.lonScale, 1.0);
    m.height = std::max((latHi->lat - latLo->lat) * metersPerDegreeLat, 1.0);
    m.maxMetersPerPoint = maxMetersPerPoint;
    return m;
}

std::size_t RideCourseMap::split(const std::vector<Route::Point>& points, double lapDistanceMeters)
{
    const auto it = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.d > lapDistanceMeters; });
    return static_cast<std::size_t>(it - points.begin());
}

RideCourseMap::Fit RideCourseMap::fit(double w, double h, double riderLat, double riderLon) const
{
    Fit f;
    f.canvasWidth = w;
    f.canvasHeight = h;
    f.scale = std::min((h - 20) / height, (w - 20) / width);
    // A limit of zero or less turns the zoom limit off.
    if (maxMetersPerPoint > 0)
        f.scale = std::max(f.scale, 1 / maxMetersPerPoint);
    // Half a point of slack keeps rounding from marking an exactly fitted axis as overflowing.
    f.overflowsX = (w - 20) + 0.5 < width * f.scale;
    f.overflowsY = (h - 20) + 0.5 < height * f.scale;
    if (f.overflowsX)
        f.offsetX = (riderLon - midLon) * lonScale;
    if (f.overflowsY)
        f.offsetY = (riderLat - midLat) * metersPerDegreeLat;
    return f;
}

RideCourseMap::Point RideCourseMap::project(const Fit& f, double lat, double lon) const
{
    // Canvas y grows downwards while latitude grows northwards, hence the minus.
    return {f.canvasWidth / 2 + f.scale * ((lon - midLon) * lonScale - f.offsetX),
            f.canvasHeight / 2 - f.scale * ((lat - midLat) * metersPerDegreeLat - f.offsetY)};
}

} // namespace tarvik
