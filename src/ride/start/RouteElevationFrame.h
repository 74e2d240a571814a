#pragma once

#include "ride/courses/DrawingPoint.h"
#include "ride/courses/Route.h"
#include "ride/courses/RoutePosition.h"
#include "ride/courses/RouteProfileGeometry.h"
#include "ride/hud/RideMotion.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// One drawn frame of a course's elevation profile: filled areas coloured by grade, the lap
// lines and the rider's marker. Without a span the window is 100 m of road centred on the rider
// (cut at the ends of a course that is not a loop); with one it is that stretch, and what the
// rider has ridden is dimmed.
struct RouteElevationFrame {
    struct Area {
        std::vector<DrawingPoint> outline; // closed
        std::array<int, 3> colour {};      // sRGB
        double opacity = 1;
    };

    std::vector<Area> areas;
    std::vector<double> lapLineX;
    std::optional<DrawingPoint> marker; // the rider's dot; the dashed line runs below it

    static constexpr double top = 6;

    // The rider's position for a display frame at `at`: the distance tween's value when the
    // motion has one, else the published position.
    static RoutePosition framePosition(const Route& route, const RoutePosition& published,
                                       const std::optional<RideMotion>& motion, Date at);
    // Nothing drawn when the window is empty or holds fewer than two samples.
    static RouteElevationFrame make(const Route& route, const RoutePosition& position,
                                    const std::optional<std::pair<double, double>>& span, double width, double height,
                                    double displayScale);
    static std::array<int, 3> gradeColour(double grade);
    // The closed area under a sector's line; only its two outer edges snap to device pixels.
    static std::vector<DrawingPoint> area(const RouteProfileGeometry::Sector& sector, double height, double displayScale);
};

} // namespace tarvik
