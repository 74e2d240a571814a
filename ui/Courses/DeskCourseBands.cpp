/*
 * Turns a course into coloured slices and paints them as a filled strip. paint() takes the course
 * and window from the base class and the scale from sharedSpan(); slices() does the geometry
 * without a painter, for whatever canvas size it is given.
 */
#include "DeskCourseBands.h"

#include "CourseGradeColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <mutex>

namespace tarvik {

double DeskCourseBands::sharedSpan(const DeskCourses& courses)
{
    static std::once_flag once;
    static double span = 1;
    std::call_once(once, [&] {
        std::vector<Route> rideable;
        for (const auto& route : courses.routes()) {
            if (courses.rideableIDs().contains(route.id))
                rideable.push_back(route);
        }
        span = Route::bandSpan(rideable);
    });
    return span;
}

std::vector<std::pair<QPolygonF, QColor>> DeskCourseBands::slices(const Route& route,
                                                                  const std::optional<std::pair<double, double>>& span,
                                                                  double sharedSpan, double width, double height)
{
    std::vector<RouteBand> kept;
    for (const auto& band : route.bands(60)) {
        // Slices are kept whole, so the drawn stretch can exceed the window: with 100 m slices,
        // 250 to 420 m draws 200 to 500 m.
        if (!span || (band.toMeters >= span->first && band.fromMeters <= span->second))
            kept.push_back(band);
    }
    std::vector<std::pair<QPolygonF, QColor>> shapes;
    // Also keeps last - first above zero for the division in x below.
    if (kept.empty() || !(kept.front().fromMeters < kept.back().toMeters))
        return shapes;
    const double first = kept.front().fromMeters, last = kept.back().toMeters;
    double base = route.minElevation(), vertical = sharedSpan;
    if (span) {
        base = kept.front().fromElevation;
        double top = kept.front().toElevation;
        for (const auto& band : kept) {
            base = std::min(base, band.fromElevation);
            top = std::max(top, band.toElevation);
        }
        // A window is scaled to its own lowest and highest point instead of the shared span, with
        // at least 1 m between them.
        vertical = top - base <= 1 ? 1 : top - base;
    }
    // A catalogue without any elevation change would give no scale at all: keep 1 m.
    vertical = std::max(vertical, 1.0);
    const auto x = [&](double d) { return width * (d - first) / (last - first); };
    // The lowest point still stands 12% high: with base 100 and vertical 50, elevation 100 gives y
    // = 0.88 of the height and elevation 150 gives 0, the top edge.
    const auto y = [&](double e) { return height * (1 - ((e - base) * 0.88 / vertical + 0.12)); };
    for (const auto& band : kept) {
        QPolygonF shape;
        shape << QPointF(x(band.fromMeters), height) << QPointF(x(band.fromMeters), y(band.fromElevation))
              << QPointF(x(band.toMeters), y(band.toElevation)) << QPointF(x(band.toMeters), height);
        const double length = band.toMeters - band.fromMeters;
        const double grade = length > 0 ? (band.toElevation - band.fromElevation) / length * 100 : 0;
        shapes.emplace_back(shape, courseGradeColor(grade));
    }
    return shapes;
}

void DeskCourseBands::paint(QPainter* painter)
{
    const auto course = route();
    if (!course || !courses())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    clipToCorners(painter);
    for (const auto& [shape, colour] : slices(*course, span(), sharedSpan(*courses()), width(), height())) {
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        painter->fillPath(path, colour);
        // A thin outline in the slice's own colour covers the hairline gaps antialiasing leaves
        // between neighbours.
        painter->strokePath(path, QPen(colour, 0.5));
    }
}

} // namespace tarvik
