/*
 * Maps a grade to the fixed colour of its band, so the course drawings colour slopes alike.
 */
#include "CourseGradeColors.h"

#include "ride/courses/RouteGradeBand.h"

namespace tarvik {

QColor courseGradeColor(double percent)
{
    // The band function takes a fraction: 5 percent goes in as 0.05 and comes out moderate.
    switch (routeGradeBand(percent / 100)) {
    case RouteGradeBand::descent: return QColor(92, 158, 237);
    case RouteGradeBand::flat: return QColor(115, 191, 122);
    case RouteGradeBand::gentle: return QColor(237, 201, 77);
    case RouteGradeBand::moderate: return QColor(242, 148, 61);
    case RouteGradeBand::steep: return QColor(227, 84, 69);
    case RouteGradeBand::wall: return QColor(148, 41, 51);
    }
    return QColor(115, 191, 122);
}

} // namespace tarvik
