#pragma once

#include "ride/courses/Route.h"
#include "ride/courses/RouteGradeBand.h"
#include "ride/hud/DeskRideView.h"

#include <optional>
#include <vector>

namespace tarvik {

// What a flat map of a ride needs of a course: the whole line, the line cut into runs of one
// grade band (neighbouring runs share their boundary point, so the drawn line has no gaps), the
// start and the finish of a course that does not end where it starts, and the heading the map
// faces at a distance.
struct RideFollowMap {
    static constexpr double metresPerDegreeLatitude = 110540;
    static constexpr double metresPerDegreeLongitude = 111320; // at the equator
    static constexpr double closingMeters = 150;

    struct Coordinate {
        double lat = 0;
        double lon = 0;
        bool operator==(const Coordinate&) const = default;
    };
    struct GradeRun {
        int id = 0;
        RouteGradeBand band = RouteGradeBand::flat;
        std::vector<Coordinate> points;
        bool operator==(const GradeRun&) const = default;
    };

    Route route;
    std::vector<GradeRun> runs;
    std::vector<Coordinate> whole;
    Coordinate start;
    std::optional<Coordinate> finish;

    // None for a course of fewer than 2 points.
    static std::optional<RideFollowMap> of(const Route& route);
    // The points cut into runs of one band; needs at least one point.
    static std::vector<GradeRun> runsOf(const std::vector<Route::Point>& points);

    // The compass heading (0 north, 90 east, 0 <= h < 360) from a point behind `x` to a point
    // ahead of it: 55 m / 198 m for near, 150 m / 540 m for far; near the finish of an open
    // course the look moves back so it stays on the course.
    double heading(double x, DeskMapRange range) const;

    bool operator==(const RideFollowMap&) const = default;
};

} // namespace tarvik
