#pragma once

#include "CourseDrawing.h"

namespace tarvik {

// A course's elevation profile as filled 20 m slices coloured by grade, over its climbs drawn
// as faint highlights in the ink of its page's appearance (`dark`) when `climbs` is set.
class RouteOverviewProfileView : public tarvik::CourseDrawing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool climbs READ climbs WRITE setClimbs NOTIFY drawingChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY drawingChanged)

public:
    using CourseDrawing::CourseDrawing;

    bool climbs() const { return withClimbs; }
    void setClimbs(bool value);
    bool dark() const { return darkScheme; }
    void setDark(bool value);
    void paint(QPainter* painter) override;

private:
    bool withClimbs = false;
    bool darkScheme = false;
};

} // namespace tarvik
