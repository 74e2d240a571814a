#pragma once

#include "CourseDrawing.h"

namespace tarvik {

// A course's elevation profile as filled 20 m slices coloured by grade, over its climbs drawn
// as faint highlights when `climbs` is set.
class RouteOverviewProfileView : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool climbs READ climbs WRITE setClimbs NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    bool climbs() const { return withClimbs; }
    void setClimbs(bool value);
    void paint(QPainter* painter) override;

private:
    bool withClimbs = false;
};

} // namespace tarvik
