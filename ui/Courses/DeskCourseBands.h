#pragma once

#include "CourseDrawing.h"

namespace tarvik {

// The grade band strip: a course (or a stretch of it) as up to 60 equal slices whose tops slope
// from their start to their end elevation, coloured by each slice's grade. Whole-course strips
// share one vertical scale, the largest elevation span of the rideable catalogue courses, so a
// flat course draws low and a mountainous one tall.
class DeskCourseBands : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT

public:
    using CourseDrawing::CourseDrawing;

    // The shared span of whole-course strips, set once from the first model that asks.
    static double sharedSpan(const DeskCourses& courses);
    // Drawn slices as (shape, colour), for a canvas of that size.
    static std::vector<std::pair<QPolygonF, QColor>> slices(const Route& route, const std::optional<std::pair<double, double>>& span,
                                                            double sharedSpan, double width, double height);
    void paint(QPainter* painter) override;
};

} // namespace tarvik
