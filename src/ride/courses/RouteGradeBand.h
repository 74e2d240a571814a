#pragma once

#include <array>

namespace tarvik {

// The steepness classes a course is coloured by, from descents to walls.
enum class RouteGradeBand : int {
    descent = 0,  // below −3 %
    flat = 1,     // −3 % to below 1 %
    gentle = 2,   // 1 % to below 4 %
    moderate = 3, // 4 % to below 7 %
    steep = 4,    // 7 % to below 10 %
    wall = 5,     // 10 % and above
};

inline constexpr std::array<RouteGradeBand, 6> allRouteGradeBands {
    RouteGradeBand::descent, RouteGradeBand::flat, RouteGradeBand::gentle,
    RouteGradeBand::moderate, RouteGradeBand::steep, RouteGradeBand::wall};

// The class of a grade given as a fraction; a value that is not a number is a wall.
RouteGradeBand routeGradeBand(double grade);

} // namespace tarvik
