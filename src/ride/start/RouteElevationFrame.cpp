/*
 * Turns a stretch of a course into shapes ready to draw. make chooses the window, samples its
 * elevations for the vertical range, and hands both to RouteProfileGeometry, whose sectors become
 * areas through area and gradeColour. Lap lines and marker use the same window, so all parts line
 * up horizontally.
 */
#include "ride/start/RouteElevationFrame.h"

#include "ride/courses/RouteWindow.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

RoutePosition RouteElevationFrame::framePosition(const Route& route, const RoutePosition& published,
                                                 const std::optional<RideMotion>& motion, Date at)
{
    if (!motion || !motion->distance)
        return published;
    return route.position(motion->distance->value(at), true);
}

std::array<int, 3> RouteElevationFrame::gradeColour(double grade)
{
    // The grade is a fraction, the bands are in percent. Upper bounds are exclusive: 0.04 gives 4
    // and falls in the band below 7.
    const double g = grade * 100;
    if (g < -3)
        return {92, 158, 237};
    if (g < 1)
        return {115, 191, 122};
    if (g < 4)
        return {237, 201, 77};
    if (g < 7)
        return {242, 148, 61};
    if (g < 10)
        return {227, 84, 69};
    return {148, 41, 51};
}

std::vector<DrawingPoint> RouteElevationFrame::area(const RouteProfileGeometry::Sector& sector, double height,
                                                    double displayScale)
{
    std::vector<DrawingPoint> outline;
    if (sector.line.empty())
        return outline;
    // A scale below 1 counts as 1, which also keeps snap from dividing by zero.
    const double scale = std::max(displayScale, 1.0);
    auto snap = [scale](double x) { return std::round(x * scale) / scale; };
    const DrawingPoint& first = sector.line.front();
    const DrawingPoint& last = sector.line.back();
    // The outline runs from the bottom left up, along the line and down to the bottom right.
    // Neighbouring areas that share an edge point snap it alike, so no seam opens between them.
    outline.push_back({snap(first.x), height});
    outline.push_back({snap(first.x), first.y});
    for (std::size_t i = 1; i + 1 < sector.line.size(); ++i)
        outline.push_back(sector.line[i]);
    outline.push_back({snap(last.x), last.y});
    outline.push_back({snap(last.x), height});
    return outline;
}

RouteElevationFrame RouteElevationFrame::make(const Route& route, const RoutePosition& p,
                                              const std::optional<std::pair<double, double>>& span, double width,
                                              double height, double displayScale)
{
    RouteElevationFrame frame;
    // A long span is sampled in 300 steps, a short one every 5 m: 3000 m gives 10 m, 400 m gives 5
    // m.
    const double step = span ? std::max((span->second - span->first) / 300, 5.0) : 5.0;
    double start = span ? span->first : p.distanceMeters - 50;
    double end = span ? span->second : p.distanceMeters + 50;
    // On a loop the window may run below 0 or past the length.
    if (!route.loop) {
        start = std::max(start, 0.0);
        end = std::min(end, route.lengthMeters);
    }
    // Clamping can turn the window round, and the divisions by end - start below need it positive.
    if (!(end > start))
        return frame;
    std::vector<double> elevations;
    for (double d = start; d < end; d += step)
        elevations.push_back(route.position(d, true).elevationMeters);
    // The loop stops short of end, so the last point is added here.
    elevations.push_back(route.position(end, true).elevationMeters);
    if (elevations.size() < 2)
        return frame;
    const auto [lowest, highest] = std::minmax_element(elevations.begin(), elevations.end());
    const double relief = *highest - *lowest;
    const double range = std::max(relief, 6.0);

    RouteProfileGeometry geometry;
    geometry.route = route;
    geometry.start = start;
    geometry.end = end;
    // Centres the relief in the range: on flat road at 0 m the range is 6 and low is -3.
    geometry.low = *lowest - (range - relief) / 2;
    geometry.range = range;
    geometry.width = width;
    geometry.height = height;
    geometry.top = top;

    for (const auto& sector : geometry.sectors(std::max(4 * step, 20.0), step, true)) {
        Area a;
        a.outline = area(sector, height, displayScale);
        a.colour = gradeColour(sector.grade);
        // A sector the rider is still in stays bright.
        a.opacity = span && sector.to <= p.distanceMeters ? 0.4 : 1.0;
        frame.areas.push_back(std::move(a));
    }
    for (double lap : RouteWindow::lapLines(route, start, end))
        frame.lapLineX.push_back(width * (lap - start) / (end - start));
    frame.marker = DrawingPoint {width * (p.distanceMeters - start) / (end - start),
                                 geometry.point(p.distanceMeters).y};
    // The dot sits at the published elevation, not the sampled one.
    frame.marker->y = top + (1 - (p.elevationMeters - geometry.low) / range) * (height - top) * 0.9;
    return frame;
}

} // namespace tarvik
