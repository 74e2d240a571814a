#pragma once

#include "ride/courses/DecimalSymbols.h"
#include "ride/courses/RoutePosition.h"

#include <optional>
#include <string>

namespace tarvik {

// The course card's row: the grade as its pill says it and speaks it, the speed and the distance
// ridden in kilometres, one decimal each in the display locale.
struct RideCourseReadings {
    std::string grade;       // "+2.5"
    std::string gradeSpoken; // "Gradient +2.5 percent"
    std::string speed;       // "32.4", "—" without a speed
    std::string distance;    // "12.3"

    static RideCourseReadings make(const RoutePosition& position, std::optional<double> speedKPH, double riddenMeters,
                                   const DecimalSymbols& symbols = DecimalSymbols::display());

    friend bool operator==(const RideCourseReadings&, const RideCourseReadings&) = default;
};

} // namespace tarvik
