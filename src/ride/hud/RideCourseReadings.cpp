/*
 * Formats one moment of a course ride as display text, handing the same decimal symbols to the
 * grade, speed and distance so the row reads in one locale.
 */
#include "ride/hud/RideCourseReadings.h"

#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

RideCourseReadings RideCourseReadings::make(const RoutePosition& position, std::optional<double> speedKPH,
                                            double riddenMeters, const DecimalSymbols& symbols)
{
    RideCourseReadings r;
    r.grade = position.gradeText(symbols);
    r.gradeSpoken = "Gradient " + r.grade + " percent";
    r.speed = speedKPH ? RideStat::decimal(*speedKPH, 1, symbols) : std::string("\u2014");
    // NaN is tested first because std::max(NaN, 0.0) would return NaN. Negative metres read as 0.
    const double ridden = std::isnan(riddenMeters) ? 0 : std::max(riddenMeters, 0.0);
    r.distance = RideStat::decimal(ridden / 1000, 1, symbols);
    return r;
}

} // namespace tarvik
