#pragma once

#include <cstdint>
#include <string>

namespace tarvik {

struct DecimalSymbols;

// Where a rider is on a route at a ridden distance (Route::position). On a loop a negative
// distance gives a negative lap counted back from the end of the lap.
struct RoutePosition {
    double distanceMeters = 0;
    double lapDistanceMeters = 0;
    std::int64_t lap = 0;
    double grade = 0;
    double elevationMeters = 0;
    double lat = 0;
    double lon = 0;

    bool operator==(const RoutePosition&) const = default;

    // The grade in percent with one fraction digit and its sign ("+3.5", "-2.0", "0.0"), no
    // percent sign, in the display locale.
    std::string gradeText() const;
    std::string gradeText(const DecimalSymbols& symbols) const;
};

} // namespace tarvik
