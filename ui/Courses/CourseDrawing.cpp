/*
 * Holds the inputs of a course drawing and turns each change of them into a repaint. The setters
 * emit one shared signal, drawingChanged, which the constructor ties to update(); subclasses then
 * read route(), span() and clipToCorners() while painting.
 */
#include "CourseDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include "foundation/FailureNote.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/hud/live/RouteVariant.h"

namespace tarvik {

CourseDrawing::CourseDrawing(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &CourseDrawing::drawingChanged, this, [this] { update(); });
}

void CourseDrawing::setCourses(DeskCourses* value)
{
    if (value == model)
        return;
    // Without this the previous model would go on triggering repaints. On the first call there is
    // no connection yet and nothing happens.
    disconnect(modelConnection);
    model = value;
    // A change inside the model repaints directly, without drawingChanged, since no property of
    // the drawing has changed.
    if (model)
        modelConnection = connect(model, &DeskCourses::changed, this, [this] { update(); });
    emit drawingChanged();
}

void CourseDrawing::setRouteID(const QString& value)
{
    if (value == id)
        return;
    id = value;
    emit drawingChanged();
}

void CourseDrawing::setCourse(const QVariant& value)
{
    if (value == given)
        return;
    given = value;
    emit drawingChanged();
}

void CourseDrawing::setSpanFrom(qreal value)
{
    if (value == from)
        return;
    from = value;
    emit drawingChanged();
}

void CourseDrawing::setSpanTo(qreal value)
{
    if (value == to)
        return;
    to = value;
    emit drawingChanged();
}

void CourseDrawing::setCorner(qreal value)
{
    if (value == cornerRadius)
        return;
    cornerRadius = value;
    emit drawingChanged();
}

void CourseDrawing::setBottomCornersOnly(bool value)
{
    if (value == onlyBelow)
        return;
    onlyBelow = value;
    emit drawingChanged();
}

void CourseDrawing::setTopCornersOnly(bool value)
{
    if (value == onlyAbove)
        return;
    onlyAbove = value;
    emit drawingChanged();
}

void CourseDrawing::clipToCorners(QPainter* painter) const
{
    if (cornerRadius <= 0)
        return;
    // One pair of corners only: the rounded shape reaches a radius past the other edge.
    const qreal above = onlyBelow ? cornerRadius : 0;
    const qreal below = onlyAbove ? cornerRadius : 0;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, -above, width(), height() + above + below), cornerRadius, cornerRadius);
    painter->setClipPath(shape);
}

std::optional<Route> CourseDrawing::route() const
{
    // An unset variant does not convert, so the lookup by id follows.
    if (given.canConvert<Route>())
        return given.value<Route>();
    if (!model) {
        // Outside the course step (onboarding's course card): the catalogue course by its id.
        try {
            return id.isEmpty() ? std::nullopt : std::optional(RouteCatalog::load(id.toStdString()));
        } catch (const std::exception&) {
            // load() may throw; the drawing then has no course instead of the exception leaving
            // through paint().
            FailureNote::caughtOnce("load course for drawing");
            return std::nullopt;
        }
    }
    return model->route(id.toStdString());
}

std::optional<std::pair<double, double>> CourseDrawing::span() const
{
    // Both ends must be set: one left at its default of -1 means the whole course.
    if (from < 0 || to < 0)
        return std::nullopt;
    return std::make_pair(double(from), double(to));
}

} // namespace tarvik
