/*
 * Projects a course's coordinates and scales them into a drawing with a margin of 4.
 */
#include "ride/courses/RouteOutline.h"

#include "ride/courses/Route.h"
#include "ride/courses/RoutePlanarProjection.h"

namespace tarvik::RouteOutline {

std::optional<std::vector<DrawingPoint>> points(const Route& route, double width, double height)
{
    // The negated comparisons also turn away a NaN width or height.
    if (!(width > 8) || !(height > 8) || route.points.size() < 2)
        return std::nullopt;
    std::vector<RoutePlanarProjection::Coordinate> coordinates;
    coordinates.reserve(route.points.size());
    for (const Route::Point& point : route.points)
        coordinates.push_back({point.lat, point.lon});
    // At least two coordinates exist here, so the projection has a value and can be dereferenced
    // below.
    const auto projection = RoutePlanarProjection::make(coordinates);
    const DrawingRect inset {4, 4, width - 8, height - 8};
    std::vector<DrawingPoint> result;
    result.reserve(coordinates.size());
    for (const auto& c : coordinates)
        result.push_back(projection->point(c.lat, c.lon, inset));
    return result;
}

} // namespace tarvik::RouteOutline
