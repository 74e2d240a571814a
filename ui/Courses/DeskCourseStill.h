#pragma once

#include "CourseDrawing.h"

#include <QRectF>

namespace tarvik {

// The picture of a course, drawn here from the course itself (no shipped artwork): a sky-to-
// ground wash of the day or dusk look, faint height bands of its profile along the bottom, and
// the route seen from above fitted into `routeBox` (fractions of the still), each stretch in
// the colour of its grade over a light halo, with the start marked. Stills of the same course,
// size and look are drawn once and kept.
class DeskCourseStill : public CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QRectF routeBox READ routeBox WRITE setRouteBox NOTIFY drawingChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY drawingChanged)
    // The map look: a plain map ground instead of the landscape wash.
    Q_PROPERTY(bool map READ map WRITE setMap NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    QRectF routeBox() const { return box; }
    void setRouteBox(const QRectF& value);
    bool dark() const { return isDark; }
    void setDark(bool value);
    bool map() const { return mapLook; }
    void setMap(bool value);

    // The still of `route` at that size; an empty image for a size with a zero side. A course of
    // fewer than two points gets the ground alone.
    static QImage render(const Route& route, QSize size, QRectF box, bool dark, bool map, qreal scale = 1);
    void paint(QPainter* painter) override;

private:
    QRectF box {0.1, 0.1, 0.8, 0.8};
    bool isDark = false;
    bool mapLook = false;
};

} // namespace tarvik
