#pragma once

#include "foundation/JsonFwd.h"
#include "ride/courses/RouteBand.h"
#include "ride/courses/RoutePosition.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct DecimalSymbols;

// A course: a named line of evenly spaced points from distance 0 to `lengthMeters` (point i lies
// at i × length / (count − 1)), a loop flag and the totals of one lap. On a loop the last point
// repeats the first. Shipped courses and rider courses share one JSON form (toJson/fromJson).
struct Route {
    struct Point {
        double d = 0;     // distance from the start, m
        double lat = 0;   // degrees, WGS 84
        double lon = 0;   // degrees, WGS 84
        double ele = 0;   // m
        double grade = 0; // fraction (0.05 is 5 %)

        bool operator==(const Point&) const = default;
        Json toJson() const;
        static Point fromJson(const Json& j);
    };

    std::string id;
    std::string name;
    bool loop = false;
    double lengthMeters = 0;
    double spacingMeters = 0;
    double elevationGainMeters = 0;
    std::vector<Point> points;

    bool operator==(const Route&) const = default;

    // The position at a ridden distance in metres: constant time, no allocation. Only a loop may
    // take negative distances (with allowNegative); past the finish of a course that is not a loop
    // the position stays on the last point while the distance keeps counting. A degenerate course
    // (no positive length or fewer than 2 points) gives the first point at distance 0.
    RoutePosition position(double atDistance, bool allowNegative) const;

    // Highest and lowest `ele`; 0 without points.
    double maxElevation() const;
    double minElevation() const;
    // The largest point grade in percent, rounded halves away from zero; 0 without points.
    int steepestPercent() const;

    // "12.3 km lap · 180 m climbing", "950 m · 13 m climbing", in the display locale.
    std::string deskFacts() const;
    std::string deskFacts(const DecimalSymbols& symbols) const;
    // "12.3 km", "5 km": the length in kilometres with at most one fraction digit.
    std::string deskShortLength() const;
    std::string deskShortLength(const DecimalSymbols& symbols) const;

    // `count` equal slices of the lap with the elevations at their ends; none for a degenerate
    // course or a count below 1.
    std::vector<RouteBand> bands(int count) const;
    // The largest elevation span among `routes`, the common vertical scale of courses drawn side
    // by side; 1 for no routes.
    static double bandSpan(const std::vector<Route>& routes);

    // The course JSON form. Every key is required; fromJson throws JsonError for a missing key, a
    // value of the wrong type, a number that is not finite, a length that is not positive, fewer
    // than 2 points, point distances that do not ascend or a point off the Earth (latitude,
    // longitude) or beyond any road (|ele| over 100 km, |grade| over 100), and ignores keys it does
    // not know.
    Json toJson() const;
    static Route fromJson(const Json& j);
    // The course file's text and back; decode also throws JsonError for malformed text.
    std::string encode() const;
    static Route decode(std::string_view text);
};

} // namespace tarvik
