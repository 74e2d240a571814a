/*
 * Draws the course as a flat map with the rider's dot. The setters take in route, motion and zoom;
 * rebuild() turns the route into thinned points and a projection frame. While a ride moves,
 * follow() hooks the window's frame signal, and updateIfMoved() compares what lookAt() would show
 * now with what the last paint recorded in `drawn`. paint() then works out dot, split and slide
 * from the same inputs, so lookAt() and paint() have to stay in step. `outlines` and `drawn` are
 * caches over the points and must be dropped when those change.
 */
#include "DeskRouteMap.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/SystemClock.h"
#include "ride/hud/live/RideMotionVariant.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskRouteMap::DeskRouteMap(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DeskRouteMap::rebuild()
{
    // Thinned points serve the drawing and the split index, while the rider's position is still
    // read from the full course.
    points = course ? RideCourseMap::thinned(course->points, RideCourseMap::pointLimit) : std::vector<Route::Point>();
    frame = RideCourseMap::make(points, zoomLimit);
    // The outline key holds split, canvas and scale but not the points, so another course with an
    // equal key would be drawn with the old outlines if these stayed.
    outlines.reset();
    drawn.reset();
}

QPainterPath DeskRouteMap::outline(const QPainterPath& path, double width)
{
    // A stroke turned into a fillable area can be cached, moved and merged with another piece,
    // which a pen stroke cannot.
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

void DeskRouteMap::setRoute(const QVariant& value)
{
    routeValue = value;
    // A variant that does not convert to a route clears the course, and paint() then returns
    // before drawing.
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
    // The once-a-second update hands over the distance the tween has nearly reached already.
    updateIfMoved(now());
}

void DeskRouteMap::setMotion(const QVariant& value)
{
    motionValue = value;
    rideMotion = RideMotionVariant::fromVariant(value);
    emit changed();
    // follow() sees to later frames; the direct check after it shows the new motion even when it
    // is paused and no frame signal is connected.
    follow();
    updateIfMoved(now());
}

void DeskRouteMap::setMaxMetersPerPoint(double value)
{
    if (value == zoomLimit)
        return;
    // The limit is an input of the frame, so the frame has to be made again before the repaint.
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
    updateIfMoved(now());
}

double DeskRouteMap::now() const
{
    // Both branches count seconds from the same reference date as the tween's start, so shown()
    // can subtract one from the other.
    return frameTimeValue >= 0 ? frameTimeValue : SystemClock().now().secondsSinceReferenceDate();
}

void DeskRouteMap::follow()
{
    // Without a window there is no signal to follow; itemChange() calls again once the item enters
    // a scene.
    const bool glides = rideMotion && !rideMotion->paused && window() != nullptr;
    if (glides && !frameConnection) {
        // afterAnimating is emitted on the GUI thread, so the lambda may use the item's state
        // without locking.
        frameConnection = connect(window(), &QQuickWindow::afterAnimating, this, [this] {
            const double at = now();
            if (timeline.frame(at, false))
                updateIfMoved(at);
        });
    } else if (!glides && frameConnection) {
        // Emptying the handle matters as much as disconnecting: follow() connects again only when
        // it is unset.
        disconnect(std::exchange(frameConnection, {}));
    }
}

void DeskRouteMap::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        // The connection belongs to the window being left. Were it kept, follow() would find a
        // live handle and not connect to the new window.
        if (frameConnection)
            disconnect(std::exchange(frameConnection, {}));
        follow();
    }
    // The base class emits windowChanged from here.
    QQuickPaintedItem::itemChange(change, value);
}

RoutePosition DeskRouteMap::shown(double at) const
{
    double d = distanceValue;
    if (rideMotion && rideMotion->distance) {
        const auto& t = *rideMotion->distance;
        // Fraction of the 1.08 s tween that has passed. With start 100 and a tween from 1000 to
        // 1010 m, the moment 100.54 gives 0.5 and so 1005 m; before the start the dot waits at
        // `from`, after the end it rests at `to`.
        double p = (at - t.start.secondsSinceReferenceDate()) / 1.08;
        // NaN passes through clamp unchanged, so it is caught first.
        p = std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0);
        d = t.from + (t.to - t.from) * p;
    }
    // Dereferences the course unchecked: callers test it beforehand, as lookAt() and paint() do.
    return course->position(d, true);
}

double DeskRouteMap::pixelRatio() const
{
    return window() ? window()->effectiveDevicePixelRatio() : 1.0;
}

std::optional<DeskRouteMap::Look> DeskRouteMap::lookAt(double at) const
{
    if (!course || !frame || width() <= 0 || height() <= 0)
        return std::nullopt;
    const RoutePosition rider = shown(at);
    const auto fit = frame->fit(width(), height(), rider.lat, rider.lon);
    RideCourseMap::Fit still = fit;
    // Projecting the same middle point with and without the offsets leaves their effect alone as
    // the difference, which is the slide.
    still.offsetX = still.offsetY = 0;
    const RideCourseMap::Point dot = frame->project(fit, rider.lat, rider.lon);
    const RideCourseMap::Point origin = frame->project(still, frame->midLat, frame->midLon);
    const RideCourseMap::Point here = frame->project(fit, frame->midLat, frame->midLon);
    return Look {QPointF(dot.x, dot.y), QPointF(here.x - origin.x, here.y - origin.y),
                 RideCourseMap::split(points, rider.lapDistanceMeters), width(), height(), pixelRatio()};
}

void DeskRouteMap::updateIfMoved(double at)
{
    // The dot glides a fraction of a pixel a second on most courses: a frame that moves nothing by
    // an eighth of a device pixel would draw what is on screen already, at the cost of the whole map.
    const std::optional<Look> look = lookAt(at);
    if (drawn && look) {
        // An eighth of a device pixel in item units: 0.125 at ratio 1, 0.0625 at ratio 2. The
        // comparison is with the last painted look, not the last one checked, so slow drift adds
        // up until it crosses the threshold.
        const double quantum = 0.125 / look->pixelRatio;
        const auto near = [quantum](QPointF a, QPointF b) {
            return std::abs(a.x() - b.x()) < quantum && std::abs(a.y() - b.y()) < quantum;
        };
        if (look->split == drawn->split && look->width == drawn->width && look->height == drawn->height &&
            look->pixelRatio == drawn->pixelRatio && near(look->dot, drawn->dot) && near(look->slide, drawn->slide))
            return;
    }
    update();
}

void DeskRouteMap::paint(QPainter* painter)
{
    if (!course || !frame || width() <= 0 || height() <= 0)
        return;
    // The clock is read once, so the look recorded in `drawn` and the picture painted belong to
    // the same moment.
    const double moment = now();
    drawn = lookAt(moment);
    const RoutePosition rider = shown(moment);
    const auto fit = frame->fit(width(), height(), rider.lat, rider.lon);
    const auto at = [&](double lat, double lon) {
        const auto p = frame->project(fit, lat, lon);
        return QPointF(p.x, p.y);
    };
    const QPointF dot = at(rider.lat, rider.lon);
    // Points before k are ridden, the rest lie ahead. With 10 points and k = 4, the runs cover 0
    // to 3 and 4 to 9, and the two pieces join point 3 to the dot and the dot to point 4.
    const std::size_t k = RideCourseMap::split(points, rider.lapDistanceMeters);

    // The course either side of the rider changes only when the dot passes one of its points or the
    // canvas changes: the outlines of those long runs are kept, drawn where the course sits now
    // (an axis that overflows only slides it), and only the two short pieces at the dot are
    // stroked anew each frame, which is what the redraw on every motion frame costs otherwise.
    RideCourseMap::Fit still = fit;
    still.offsetX = still.offsetY = 0;
    const RideCourseMap::Point origin = frame->project(still, frame->midLat, frame->midLon);
    const RideCourseMap::Point here = frame->project(fit, frame->midLat, frame->midLon);
    const QPointF slide(here.x - origin.x, here.y - origin.y);
    // The slide is left out of the key on purpose of reuse: it is applied by translation, so a
    // sliding course keeps its outlines.
    const Outlines::Key key {k, width(), height(), fit.scale};
    if (!outlines || outlines->key != key) {
        const auto stillAt = [&](std::size_t i) {
            const auto q = frame->project(still, points[i].lat, points[i].lon);
            return QPointF(q.x, q.y);
        };
        const auto run = [&](std::size_t from, std::size_t to) {
            QPainterPath path;
            // The range is half open and a line needs two points, so a run of none or one gives an
            // empty path.
            if (to < from + 2)
                return path;
            path.moveTo(stillAt(from));
            for (std::size_t i = from + 1; i < to; ++i)
                path.lineTo(stillAt(i));
            return path;
        };
        const QPainterPath ridden = run(0, k), remaining = run(k, points.size());
        outlines = Outlines {key, outline(ridden, 5), outline(ridden, 2.5), outline(remaining, 6), outline(remaining, 3)};
    }
    // A long run and its piece at the dot fill as one shape, so where they meet is covered once, as
    // it is by one stroke.
    const auto withPiece = [&](const QPainterPath& run, bool hasPiece, QPointF from, QPointF to, double w) {
        QPainterPath shape = run.translated(slide);
        if (hasPiece) {
            QPainterPath piece;
            piece.moveTo(from);
            piece.lineTo(to);
            shape.addPath(outline(piece, w));
        }
        // Winding fill keeps the overlap of run and piece solid; the default odd-even rule could
        // cut a hole there.
        shape.setFillRule(Qt::WindingFill);
        return shape;
    };
    // These flags also guard the indexing below: k = 0 has no point behind the dot, k =
    // points.size() none ahead.
    const bool riddenPiece = k > 0, remainingPiece = k < points.size();
    const QPointF lastRidden = riddenPiece ? at(points[k - 1].lat, points[k - 1].lon) : dot;
    const QPointF nextAhead = remainingPiece ? at(points[k].lat, points[k].lon) : dot;

    // Drawn into a layer first so the edge fades can mask it.
    const qreal dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rounded up so a fractional canvas is covered: 100.3 wide at ratio 1.5 is 150.45, so 151
    // pixels.
    QImage layer(QSize(std::ceil(width() * dpr), std::ceil(height() * dpr)), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels.
    layer.fill(Qt::transparent);
    {
        // Scoped so that this painter has ended before the layer is drawn onto the item.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(Qt::NoPen);
        const auto ridden = [&](const QPainterPath& run, double w) { return withPiece(run, riddenPiece, lastRidden, dot, w); };
        const auto remaining = [&](const QPainterPath& run, double w) { return withPiece(run, remainingPiece, dot, nextAhead, w); };
        p.fillPath(ridden(outlines->riddenShade, 5), QColor(0, 0, 0, 64));
        p.fillPath(remaining(outlines->remainingShade, 6), QColor(0, 0, 0, 77));
        p.fillPath(ridden(outlines->riddenLine, 2.5), QColor(255, 255, 255, 89));
        p.fillPath(remaining(outlines->remainingLine, 3), QColor(255, 255, 255, 242));
        if (points.size() >= 3) {
            const QPointF a = at(points[0].lat, points[0].lon);
            const QPointF c = at(points[2].lat, points[2].lon);
            const QPointF dir = c - a;
            // The floor avoids dividing by zero when the two points coincide. For a direction of
            // (3, 4) the length is 5 and n is (-4.8, 3.6), giving a tick 12 long across the
            // course.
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
