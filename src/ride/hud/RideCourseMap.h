#pragma once

#include "ride/courses/Route.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvik {

// The flat frame of the course card's map: the course's points projected equirectangularly about
// the middle of their range (110540 m per degree of latitude, 111320 m × cos(mid latitude) per
// degree of longitude), fitted into a canvas with 10 pt to spare on each side, but never at more
// metres per point than the zoom limit; an axis that no longer fits follows the rider.
struct RideCourseMap {
    static constexpr double metersPerDegreeLat = 110540;
    static constexpr double metersPerDegreeLon = 111320;
    static constexpr int pointLimit = 3000;

    double midLat = 0;
    double midLon = 0;
    double lonScale = metersPerDegreeLon;
    double width = 1;  // east-west extent, m, at least 1
    double height = 1; // north-south extent, m, at least 1
    double maxMetersPerPoint = 8;

    // How the course lies in one W × H canvas for one rider position.
    struct Fit {
        double canvasWidth = 0;
        double canvasHeight = 0;
        double scale = 1; // points per metre
        bool overflowsX = false;
        bool overflowsY = false;
        double offsetX = 0; // metres east of the middle that the canvas centre shows
        double offsetY = 0; // metres north of the middle
    };
    struct Point {
        double x = 0;
        double y = 0;
        friend bool operator==(const Point&, const Point&) = default;
    };

    // Exactly `limit` points, evenly picked with the first and the last kept; the points unchanged
    // for a limit below 2 or not below their number.
    static std::vector<Route::Point> thinned(const std::vector<Route::Point>& points, int limit);
    // None for fewer than two points.
    static std::optional<RideCourseMap> make(const std::vector<Route::Point>& points, double maxMetersPerPoint);
    // The index of the first point past the lap distance (the number of points when none is): the
    // line before it is ridden.
    static std::size_t split(const std::vector<Route::Point>& points, double lapDistanceMeters);
    // The mask stops of one axis: clear at the ends and 15 % in when the axis overflows.
    struct Fade {
        double inset = 0;
        bool clearEnds = false;
    };
    static Fade fade(bool overflows) { return overflows ? Fade {0.15, true} : Fade {0, false}; }

    Fit fit(double canvasWidth, double canvasHeight, double riderLat, double riderLon) const;
    Point project(const Fit& fit, double lat, double lon) const;
};

} // namespace tarvik
