#include "desktop/courses/DeskCourseClimbRow.h"

#include "foundation/StringTable.h"
#include "ride/courses/DecimalSymbols.h"

#include <cmath>

namespace tarvik {

namespace {

// One decimal in the display locale, without grouping, halves away from zero as the ride page and
// the HUD round them.
std::string oneDecimal(double value)
{
    return DecimalSymbols::display().decimal(value, 1);
}

} // namespace

DeskCourseClimbRow::DeskCourseClimbRow(const Climb& value) : climb(value)
{
    start = localizedTextWithComment("From km ", "Course climbs: where a climb starts") + oneDecimal(climb.startMeters / 1000);
    const double meters = climb.endMeters - climb.startMeters;
    if (meters < 1000)
        length = std::to_string(static_cast<long long>(std::round(meters / 10) * 10)) + " m";
    else
        length = oneDecimal(meters / 1000) + " km";
    const double percent = meters > 0 ? (climb.topElevation - climb.startElevation) / meters * 100 : 0;
    grade = oneDecimal(percent) + " %";
    gain = std::to_string(static_cast<long long>(std::round(climb.topElevation - climb.startElevation))) + " m";
}

} // namespace tarvik
