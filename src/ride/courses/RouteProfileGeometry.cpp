/*
 * Turns a course into an elevation drawing. make() fixes the window of distances and elevations,
 * point() maps a distance into it, and sectors() cuts the window into pieces whose lines are built
 * with point().
 */
#include "ride/courses/RouteProfileGeometry.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::optional<RouteProfileGeometry> RouteProfileGeometry::make(const Route& route,
                                                               const std::optional<std::pair<double, double>>& span,
                                                               double width, double height)
{
    if (!(route.lengthMeters > 0) || route.points.size() < 2)
        return std::nullopt;
    RouteProfileGeometry geometry;
    geometry.start = 0;
    geometry.end = route.lengthMeters;
    // Left empty when no point lies in the window, so the whole course's elevations can stand in
    // below.
    std::optional<double> lowest;
    std::optional<double> highest;
    auto consider = [&](double elevation) {
        lowest = lowest ? std::min(*lowest, elevation) : elevation;
        highest = highest ? std::max(*highest, elevation) : elevation;
    };
    if (span) {
        geometry.start = span->first > 0 ? span->first : 0;
        geometry.end = std::min(route.lengthMeters, span->second);
        if (!(geometry.start < geometry.end))
            return std::nullopt;
        for (const Route::Point& point : route.points) {
            if (point.d >= geometry.start && point.d <= geometry.end)
                consider(point.ele);
        }
    } else {
        for (const Route::Point& point : route.points)
            consider(point.ele);
    }
    geometry.low = lowest ? *lowest : route.minElevation();
    const double high = highest ? *highest : route.maxElevation();
    // The lower bound prevents a division by zero on a level course and keeps tiny rises from
    // filling the drawing.
    geometry.range = std::max(high - geometry.low, minimumRange);
    geometry.width = width;
    geometry.height = height;
    geometry.top = topMargin;
    // The frame keeps its own copy, so it does not depend on the caller's route staying alive.
    geometry.route = route;
    return geometry;
}

DrawingPoint RouteProfileGeometry::point(double atDistance) const
{
    const double elevation = route.position(atDistance, true).elevationMeters;
    // With a height of 104, the lowest elevation lands at 4 + 100 * 0.9 = 94 and the highest at 4.
    // A frame from make() has end above start and a positive range.
    return {width * (atDistance - start) / (end - start), top + (1 - (elevation - low) / range) * (height - top) * 0.9};
}

std::vector<RouteProfileGeometry::Sector> RouteProfileGeometry::sectors(double sector, double step, bool grid) const
{
    std::vector<Sector> result;
    if (!(sector > 0))
        return result;
    // On the grid, a start of 1,500 with 1,000 m sectors begins at 1,000; the piece is clipped to
    // 1,500 below.
    const double first = grid ? sector * std::floor(start / sector) : start;
    if (!(first < end))
        return result;
    for (long k = 0;; ++k) {
        // Multiplied rather than summed, so rounding errors do not build up.
        const double a = first + static_cast<double>(k) * sector;
        if (!(a < end))
            break;
        const double from = std::max(a, start);
        const double to = std::min(a + sector, end);
        if (!(to > from))
            continue;
        Sector piece;
        piece.from = from;
        piece.to = to;
        piece.grade = route.position((from + to) / 2, true).grade;
        piece.line.push_back(point(from));
        if (step > 0) {
            for (long i = 1;; ++i) {
                const double x = from + static_cast<double>(i) * step;
                // Strictly below the end, which is added once after the loop.
                if (!(x < to))
                    break;
                piece.line.push_back(point(x));
            }
        }
        piece.line.push_back(point(to));
        result.push_back(std::move(piece));
    }
    return result;
}

} // namespace tarvik
