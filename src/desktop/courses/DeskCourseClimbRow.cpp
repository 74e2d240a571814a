#include "desktop/courses/DeskCourseClimbRow.h"

#include "foundation/StringTable.h"
#include "ride/courses/DecimalSymbols.h"

#include <charconv>
#include <cmath>

namespace tarvik {

namespace {

// One decimal in the display locale, without grouping.
std::string oneDecimal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string text(buffer, result.ptr);
    const auto symbols = DecimalSymbols::display();
    if (const auto dot = text.find('.'); dot != std::string::npos)
        text.replace(dot, 1, symbols.decimalPoint);
    if (!text.empty() && text[0] == '-')
        text.replace(0, 1, symbols.minusSign);
    return text;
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
