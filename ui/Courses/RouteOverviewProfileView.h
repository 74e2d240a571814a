#pragma once

#include "CourseDrawing.h"

namespace tarvik {

// A course's elevation profile as filled 20 m slices coloured by grade, over its climbs drawn
// as faint highlights when `climbs` is set.
class RouteOverviewProfileView : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool climbs READ climbs WRITE setClimbs NOTIFY drawingChanged)
    // The drawing is clipped to a rounded rectangle of this corner radius (0: square).
    Q_PROPERTY(qreal corner READ corner WRITE setCorner NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    bool climbs() const { return withClimbs; }
    void setClimbs(bool value);
    qreal corner() const { return cornerRadius; }
    void setCorner(qreal value);
    void paint(QPainter* painter) override;

private:
    bool withClimbs = false;
    qreal cornerRadius = 0;
};

} // namespace tarvik
