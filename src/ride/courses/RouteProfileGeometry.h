#pragma once

#include "ride/courses/DrawingPoint.h"
#include "ride/courses/Route.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// The frame of an elevation profile drawing: which distances and elevations a width × height
// drawing shows. The profile uses the upper nine tenths of the space below the top margin.
struct RouteProfileGeometry {
    // One piece of the profile, coloured by the grade in its middle.
    struct Sector {
        double from = 0;
        double to = 0;
        double grade = 0;
        std::vector<DrawingPoint> line;

        bool operator==(const Sector&) const = default;
    };

    static constexpr double topMargin = 4;
    static constexpr double minimumRange = 6;

    Route route;
    double start = 0; // first distance shown, m
    double end = 0;   // last distance shown, m
    double low = 0;   // elevation at the bottom of the band, m
    double range = 0; // elevation range of the band, m, at least 6
    double width = 0;
    double height = 0;
    double top = topMargin;

    // The frame of the whole course, or of the distances in `span` (a closed range, clipped to the
    // course); nothing for a course without positive length or points, or an empty span.
    static std::optional<RouteProfileGeometry> make(const Route& route,
                                                    const std::optional<std::pair<double, double>>& span,
                                                    double width, double height);

    // Pieces of `sector` metres (lined up with its multiples when `grid`), each a line sampled
    // every `step` metres plus both ends.
    std::vector<Sector> sectors(double sector, double step, bool grid) const;

    // The drawing point of a course distance.
    DrawingPoint point(double atDistance) const;
};

} // namespace tarvik
