/*
 * Lists the lap or finish lines that fall inside a window of course distances.
 */
#include "ride/courses/RouteWindow.h"

#include "ride/courses/Route.h"

#include <cmath>

namespace tarvik::RouteWindow {

std::vector<double> lapLines(const Route& route, double from, double to)
{
    std::vector<double> lines;
    if (!std::isfinite(from) || !std::isfinite(to))
        return lines;
    const double length = route.lengthMeters;
    if (route.loop && length > 0) {
        // k is the first lap number not below the window: from 4000 with a 5000 m lap gives 1.
        for (double k = std::ceil(from / length);; ++k) {
            const double line = k * length;
            // Negated so that a NaN line, as 0 times an infinite lap gives, also ends the loop.
            if (!(line <= to))
                break;
            lines.push_back(line);
            if (k + 1 == k) // beyond exact whole numbers there is no next line
                break;
        }
        return lines;
    }
    // The start is exclusive here, unlike on a loop.
    if (from < length && length <= to)
        lines.push_back(length);
    return lines;
}

} // namespace tarvik::RouteWindow
