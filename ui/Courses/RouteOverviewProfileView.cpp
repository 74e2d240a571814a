/*
 * Paints a stretch of a course's elevation profile, with both climbs and slices placed in the
 * frame that RouteProfileGeometry makes for the span and item size. Climb highlights go down
 * first, so the graded slices cover them and they show only above the profile.
 */
#include "RouteOverviewProfileView.h"

#include "CourseGradeColors.h"
#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"
#include "ride/courses/RouteProfileGeometry.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace tarvik {

void RouteOverviewProfileView::setClimbs(bool value)
{
    if (value == withClimbs)
        return;
    withClimbs = value;
    emit drawingChanged();
}

void RouteOverviewProfileView::setDark(bool value)
{
    if (value == darkScheme)
        return;
    darkScheme = value;
    emit drawingChanged();
}

void RouteOverviewProfileView::paint(QPainter* painter)
{
    const auto course = route();
    if (!course)
        return;
    const double w = width(), h = height();
    const auto frame = RouteProfileGeometry::make(*course, span(), w, h);
    if (!frame)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // Set before the first fill, so highlights and slices are both cut to the corner radius.
    clipToCorners(painter);
    const double length = frame->end - frame->start;
    if (withClimbs && courses()) {
        QColor highlight = toQColor(VelmoraPalette::ink, darkScheme);
        // Scales the ink's own alpha rather than replacing it, so an ink that is already
        // translucent gets fainter still.
        highlight.setAlphaF(highlight.alphaF() * 0.08f);
        for (const auto& climb : courses()->climbs(*course)) {
            // Maps course metres to item x: on a span of 2000 to 6000 m and a width of 72, a climb
            // from 3000 to 4000 m runs from 18 to 36.
            const double x0 = (climb.startMeters - frame->start) / length * w;
            const double x1 = (climb.endMeters - frame->start) / length * w;
            QPainterPath rect;
            rect.addRoundedRect(QRectF(x0, 0, x1 - x0, h), 3, 3);
            painter->fillPath(rect, highlight);
        }
    }
    // Slice edges snap to whole device pixels so neighbours meet without hairlines.
    const double scale = std::max(1.0, window() ? window()->effectiveDevicePixelRatio() : 1.0);
    // At a scale of 2, x = 10.3 becomes round(20.6) / 2 = 10.5.
    const auto snap = [scale](double x) { return std::round(x * scale) / scale; };
    for (const auto& sector : frame->sectors(20, 5, false)) {
        // A single point spans no width to fill.
        if (sector.line.size() < 2)
            continue;
        QPainterPath area;
        area.moveTo(snap(sector.line.front().x), h);
        area.lineTo(snap(sector.line.front().x), sector.line.front().y);
        // Only the two outer edges are snapped; the points between them keep their exact x.
        for (std::size_t i = 1; i + 1 < sector.line.size(); ++i)
            area.lineTo(sector.line[i].x, sector.line[i].y);
        area.lineTo(snap(sector.line.back().x), sector.line.back().y);
        area.lineTo(snap(sector.line.back().x), h);
        area.closeSubpath();
        // The grade is a fraction and the colour lookup is given percent: 0.07 is passed as 7.
        painter->fillPath(area, courseGradeColor(100 * sector.grade));
    }
}

} // namespace tarvik
