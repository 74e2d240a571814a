/*
 * Keeps the marker under the pointer on a course profile in step with its inputs. point() turns a
 * pointer x into metres and stores them as the hover; a setter that sees a real change calls
 * update(), which rebuilds the marker and emits the signal the properties share. The static
 * functions do the geometry and touch no object state.
 */
#include "DeskRouteProfileScrubLogic.h"

#include "CourseGradeColors.h"
#include "DeskCourseBands.h"
#include "events/DeskEventFormat.h"
#include "ride/courses/Route.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskRouteProfileScrubLogic::DeskRouteProfileScrubLogic(QObject* parent) : QObject(parent) {}

double DeskRouteProfileScrubLogic::distanceAt(double x, double width, double lengthMeters)
{
    // At width 400, x 100 on a 20000 m course gives 5000 m. The guard also keeps a zero width from
    // being divided by.
    const double fraction = width > 1 ? x / width : x;
    return std::clamp(fraction, 0.0, 1.0) * lengthMeters;
}

std::optional<DeskRouteProfileScrubLogic::Marker> DeskRouteProfileScrubLogic::marker(const Route& route, double distance,
                                                                                     double width, double height, double span)
{
    // Written as a negation so that a NaN length is turned away along with zero, which would be a
    // divisor below.
    if (!(route.lengthMeters > 0))
        return std::nullopt;
    const RoutePosition p = route.position(distance, false);
    // The floor of 1 keeps a flat profile from dividing by zero. With height 100, scale 200 and a
    // point 50 m above the lowest, y is 100 * (1 - (0.12 + 0.22)) = 66.
    const double scale = span <= 1 ? 1 : span;
    Marker out;
    out.x = width * distance / route.lengthMeters;
    // The bands' own vertical mapping: the lowest point 12 % above the bottom edge.
    out.y = height * (1 - (0.12 + 0.88 * (p.elevationMeters - route.minElevation()) / scale));
    const auto texts = DeskEventFormat::profilePoint(route, distance);
    out.where = texts.first;
    out.what = texts.second;
    out.grade = p.grade;
    return out;
}

double DeskRouteProfileScrubLogic::tooltipX(double markerX, double tooltipWidth, double width)
{
    // For width 400 and a tooltip of 120, a marker at 270 just fits and gives 280; one at 300
    // flips to 170.
    return markerX + 10 + tooltipWidth > width ? markerX - 10 - tooltipWidth : markerX + 10;
}

void DeskRouteProfileScrubLogic::point(double x)
{
    const auto r = route();
    setHover(distanceAt(x, w, r ? r->lengthMeters : 0));
}

void DeskRouteProfileScrubLogic::setCourses(DeskCourses* value)
{
    if (value == model.data())
        return;
    QObject::disconnect(modelConnection);
    model = value;
    if (value)
        modelConnection = connect(value, &DeskCourses::changed, this, &DeskRouteProfileScrubLogic::update);
    update();
}

void DeskRouteProfileScrubLogic::setRouteID(const QString& value)
{
    if (value == id)
        return;
    id = value;
    update();
}

void DeskRouteProfileScrubLogic::setWidth(qreal value)
{
    if (value == w)
        return;
    w = value;
    update();
}

void DeskRouteProfileScrubLogic::setHeight(qreal value)
{
    if (value == h)
        return;
    h = value;
    update();
}

void DeskRouteProfileScrubLogic::setHover(qreal value)
{
    // Negative values collapse to -1, so leaving twice compares equal below and emits nothing the
    // second time.
    if (value < 0)
        value = -1;
    if (value == hovered)
        return;
    hovered = value;
    update();
}

QColor DeskRouteProfileScrubLogic::gradeColor() const
{
    return courseGradeColor(current ? 100 * current->grade : 0);
}

std::optional<Route> DeskRouteProfileScrubLogic::route() const
{
    if (!model || id.isEmpty())
        return std::nullopt;
    return model->route(id.toStdString());
}

void DeskRouteProfileScrubLogic::update()
{
    current.reset();
    if (hovered >= 0) {
        // route() finds a course only through a live model, so model can be dereferenced here
        // without another check.
        if (const auto r = route())
            current = marker(*r, hovered, w, h, DeskCourseBands::sharedSpan(*model));
    }
    emit changed();
}

} // namespace tarvik
