/*
 * Paints a route's elevation profile with its lap lines and a position marker. Setters store a
 * value, announce it and request a repaint; paint then gets the geometry from RouteElevationFrame
 * and strokes and fills it. While an unpaused motion is set and the item is in a window, the
 * window's animation tick can request further repaints, so the picture can move on between
 * distance updates.
 */
#include "RouteElevationView.h"

#include "Design/GlyphCache.h"
#include "foundation/SystemClock.h"
#include "ride/hud/live/RideMotionVariant.h"
#include "ride/start/RouteElevationFrame.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

#include <cmath>

namespace tarvik {

RouteElevationView::RouteElevationView(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RouteElevationView::setRoute(const QVariant& value)
{
    routeValue = value;
    // A value that can't become a Route clears the course, which leaves paint and the label with
    // nothing to show.
    course = value.canConvert<Route>() ? std::optional(value.value<Route>()) : std::nullopt;
    emit changed();
    update();
}

void RouteElevationView::setDistance(double value)
{
    if (value == distanceValue)
        return;
    distanceValue = value;
    emit changed();
    update();
}

void RouteElevationView::setMotion(const QVariant& value)
{
    motionValue = value;
    rideMotion = RideMotionVariant::fromVariant(value);
    emit changed();
    // Runs after rideMotion is set, because that decides whether to listen to the window.
    follow();
    update();
}

void RouteElevationView::setSpan(const QList<double>& value)
{
    spanValue = value;
    // Only a list of exactly two numbers counts: 0 and 500 become the pair, while an empty or
    // longer list means no span.
    spanRange = value.size() == 2 ? std::optional(std::pair(value[0], value[1])) : std::nullopt;
    emit changed();
    update();
}

void RouteElevationView::setFrameTime(double value)
{
    if (value == frameTimeValue)
        return;
    frameTimeValue = value;
    emit changed();
    update();
}

void RouteElevationView::setInk(const QColor& value)
{
    if (value == inkColor)
        return;
    inkColor = value;
    emit changed();
    update();
}

double RouteElevationView::now() const
{
    // A frame time of zero or more replaces the clock; a negative one leaves the system clock in
    // charge.
    return frameTimeValue >= 0 ? frameTimeValue : SystemClock().now().secondsSinceReferenceDate();
}

void RouteElevationView::follow()
{
    const bool glides = rideMotion && !rideMotion->paused && window() != nullptr;
    if (glides && !frameConnection) {
        frameConnection = connect(window(), &QQuickWindow::afterAnimating, this, [this] {
            if (timeline.frame(now(), false))
                update();
        });
    } else if (!glides && frameConnection) {
        // The member is emptied as it is disconnected, so the test above can connect again after a
        // pause.
        disconnect(std::exchange(frameConnection, {}));
    }
}

void RouteElevationView::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        // follow keeps a connection it already finds, so the one to the old window must go first
        // for the new window to be taken up.
        if (frameConnection)
            disconnect(std::exchange(frameConnection, {}));
        follow();
    }
    QQuickPaintedItem::itemChange(change, value);
}

QString RouteElevationView::accessibleLabel() const
{
    if (!course)
        return {};
    // Read at the distance last set, without the motion that paint adds. An elevation of 123.9 is
    // cut to 123, and a grade of 0.045 reads as 4.5 with the locale's decimal sign.
    const RoutePosition p = course->position(distanceValue, true);
    return QStringLiteral("Elevation profile, %1 metres, gradient %2 percent")
        .arg(static_cast<long long>(std::trunc(p.elevationMeters)))
        .arg(QLocale().toString(p.grade * 100, 'f', 1));
}

void RouteElevationView::setCornerRadius(double value)
{
    if (value == radius)
        return;
    radius = value;
    emit changed();
    update();
}

void RouteElevationView::paint(QPainter* painter)
{
    if (!course)
        return;
    const RoutePosition published = course->position(distanceValue, true);
    const RoutePosition shown = RouteElevationFrame::framePosition(*course, published, rideMotion, Date(now()));
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto frame = RouteElevationFrame::make(*course, shown, spanRange, width(), height(), scale);
    painter->setRenderHint(QPainter::Antialiasing);
    if (radius > 0) {
        // A clipping item cuts square corners only; the rounded ones are cut here.
        QPainterPath corners;
        corners.addRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
        painter->setClipPath(corners);
    }
    for (const auto& area : frame.areas) {
        QPainterPath path;
        for (std::size_t i = 0; i < area.outline.size(); ++i) {
            const QPointF p(area.outline[i].x, area.outline[i].y);
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        QColor colour(area.colour[0], area.colour[1], area.colour[2]);
        colour.setAlphaF(area.opacity);
        painter->fillPath(path, colour);
    }
    const QColor ink = inkColor;
    for (double x : frame.lapLineX) {
        painter->setPen(QPen(ink, 1.5));
        painter->drawLine(QPointF(x, 0), QPointF(x, height()));
        // The checkered flag, 9 pt, centred at (x + 8, 6).
        GlyphCache::draw(painter, GlyphCache::fileForSymbol(QStringLiteral("flag.checkered")), {x + 3.5, 1.5}, 9, ink);
    }
    if (frame.marker) {
        QColor marker = ink;
        marker.setAlphaF(0.85);
        QPen dash(marker, 1);
        // The default square cap would lengthen each dash by half the pen width at both ends,
        // turning 4 on and 3 off into 5 and 2.
        dash.setCapStyle(Qt::FlatCap);
        dash.setDashPattern({4, 3});
        painter->setPen(dash);
        painter->drawLine(QPointF(frame.marker->x, RouteElevationFrame::top), QPointF(frame.marker->x, height()));
        // Without this the dot would get a dashed outline from the pen above.
        painter->setPen(Qt::NoPen);
        painter->setBrush(ink);
        painter->drawEllipse(QPointF(frame.marker->x, frame.marker->y), 4.5, 4.5);
    }
}

} // namespace tarvik
