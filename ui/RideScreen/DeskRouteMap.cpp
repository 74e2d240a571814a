#include "DeskRouteMap.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/SystemClock.h"
#include "ride/hud/live/RideMotionVariant.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskRouteMap::DeskRouteMap(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DeskRouteMap::rebuild()
{
    points = course ? RideCourseMap::thinned(course->points, RideCourseMap::pointLimit) : std::vector<Route::Point>();
    frame = RideCourseMap::make(points, zoomLimit);
}

void DeskRouteMap::setRoute(const QVariant& value)
{
    routeValue = value;
    course = value.canConvert<Route>() ? std::optional(value.value<Route>()) : std::nullopt;
    rebuild();
    emit changed();
    update();
}

void DeskRouteMap::setDistance(double value)
{
    if (value == distanceValue)
        return;
    distanceValue = value;
    emit changed();
    update();
}

void DeskRouteMap::setMotion(const QVariant& value)
{
    motionValue = value;
    rideMotion = RideMotionVariant::fromVariant(value);
    emit changed();
    follow();
    update();
}

void DeskRouteMap::setMaxMetersPerPoint(double value)
{
    if (value == zoomLimit)
        return;
    zoomLimit = value;
    rebuild();
    emit changed();
    update();
}

void DeskRouteMap::setFrameTime(double value)
{
    if (value == frameTimeValue)
        return;
    frameTimeValue = value;
    emit changed();
    update();
}

double DeskRouteMap::now() const
{
    return frameTimeValue >= 0 ? frameTimeValue : SystemClock().now().secondsSinceReferenceDate();
}

void DeskRouteMap::follow()
{
    const bool glides = rideMotion && !rideMotion->paused && window() != nullptr;
    if (glides && !frameConnection) {
        frameConnection = connect(window(), &QQuickWindow::afterAnimating, this, [this] {
            if (timeline.frame(now(), false))
                update();
        });
    } else if (!glides && frameConnection) {
        disconnect(std::exchange(frameConnection, {}));
    }
}

void DeskRouteMap::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        if (frameConnection)
            disconnect(std::exchange(frameConnection, {}));
        follow();
    }
    QQuickPaintedItem::itemChange(change, value);
}

RoutePosition DeskRouteMap::shown(double at) const
{
    double d = distanceValue;
    if (rideMotion && rideMotion->distance) {
        const auto& t = *rideMotion->distance;
        double p = (at - t.start.secondsSinceReferenceDate()) / 1.08;
        p = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
        d = t.from + (t.to - t.from) * p;
    }
    return course->position(d, true);
}

QPointF DeskRouteMap::riderAt(double at) const
{
    if (!course || !frame)
        return {};
    const RoutePosition p = shown(at);
    const auto fit = frame->fit(width(), height(), p.lat, p.lon);
    const auto r = frame->project(fit, p.lat, p.lon);
    return {r.x, r.y};
}

void DeskRouteMap::paint(QPainter* painter)
{
    if (!course || !frame || width() <= 0 || height() <= 0)
        return;
    const RoutePosition rider = shown(now());
    const auto fit = frame->fit(width(), height(), rider.lat, rider.lon);
    const auto at = [&](double lat, double lon) {
        const auto p = frame->project(fit, lat, lon);
        return QPointF(p.x, p.y);
    };
    const QPointF dot = at(rider.lat, rider.lon);
    const std::size_t k = RideCourseMap::split(points, rider.lapDistanceMeters);

    QPainterPath ridden, remaining;
    if (k > 0) {
        ridden.moveTo(at(points[0].lat, points[0].lon));
        for (std::size_t i = 1; i < k; ++i)
            ridden.lineTo(at(points[i].lat, points[i].lon));
        ridden.lineTo(dot);
    }
    remaining.moveTo(dot);
    for (std::size_t i = k; i < points.size(); ++i)
        remaining.lineTo(at(points[i].lat, points[i].lon));

    // Drawn into a layer first so the edge fades can mask it.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    QImage layer(QSize(std::ceil(width() * dpr), std::ceil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        auto stroke = [&](const QPainterPath& path, QColor c, double w) {
            p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        };
        stroke(ridden, QColor(0, 0, 0, 64), 5);
        stroke(remaining, QColor(0, 0, 0, 77), 6);
        stroke(ridden, QColor(255, 255, 255, 89), 2.5);
        stroke(remaining, QColor(255, 255, 255, 242), 3);
        if (points.size() >= 3) {
            const QPointF a = at(points[0].lat, points[0].lon);
            const QPointF c = at(points[2].lat, points[2].lon);
            const QPointF dir = c - a;
            const double len = std::max(std::hypot(dir.x(), dir.y()), 0.001);
            const QPointF n(-dir.y() / len * 6, dir.x() / len * 6);
            p.setPen(QPen(QColor(0, 0, 0, 102), 4, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            p.drawLine(a - n, a + n);
            p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
            p.drawLine(a - n, a + n);
        }
        const QColor sun = toQColor(Desk::sun, true);
        p.setPen(Qt::NoPen);
        QColor halo = sun;
        halo.setAlphaF(0.3f);
        p.setBrush(halo);
        p.drawEllipse(dot, 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(dot, 6.5, 6.5);
        p.setBrush(sun);
        p.drawEllipse(dot, 4.5, 4.5);

        // The edge fades, across then down, where an axis overflows.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        auto mask = [&](bool overflows, QPointF from, QPointF to) {
            const auto f = RideCourseMap::fade(overflows);
            if (!f.clearEnds)
                return;
            QLinearGradient g(from, to);
            g.setColorAt(0, Qt::transparent);
            g.setColorAt(f.inset, Qt::black);
            g.setColorAt(1 - f.inset, Qt::black);
            g.setColorAt(1, Qt::transparent);
            p.fillRect(QRectF(0, 0, width(), height()), g);
        };
        mask(fit.overflowsX, {0, 0}, {width(), 0});
        mask(fit.overflowsY, {0, 0}, {0, height()});
    }
    painter->drawImage(QRectF(0, 0, width(), height()), layer);
}

} // namespace tarvik
