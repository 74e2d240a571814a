#pragma once

#include "ride/courses/Route.h"
#include "ride/hud/RideCourseMap.h"
#include "ride/hud/RideMotion.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/start/RideMotionTimeline.h"

#include <QMetaObject>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace tarvik {

// The course card's flat map: the course line with the lap's ridden part dimmed, the start line
// and the rider's dot gliding on the distance tween. A course that fits stays centred; along an
// axis that does not fit at the zoom limit the course slides under the dot and fades at its
// edges. Redrawn on the ride motion timeline while the ride moves, on those of its frames that
// move the dot or the course by a visible amount.
class DeskRouteMap : public QQuickPaintedItem {
    Q_OBJECT
    friend struct DeskRouteMapInternals;
    QML_ELEMENT
    Q_PROPERTY(QVariant route READ route WRITE setRoute NOTIFY changed)
    // The rider's ride distance as of the last update, metres.
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY changed)
    // {distance: {from, to, start}, paused}; start in seconds since 2001-01-01 UTC.
    Q_PROPERTY(QVariant motion READ motion WRITE setMotion NOTIFY changed)
    Q_PROPERTY(double maxMetersPerPoint READ maxMetersPerPoint WRITE setMaxMetersPerPoint NOTIFY changed)
    // The moment to show, in seconds since 2001-01-01 UTC; below 0 (the default) the live clock.
    Q_PROPERTY(double frameTime READ frameTime WRITE setFrameTime NOTIFY changed)
    Q_PROPERTY(bool hasMap READ hasMap NOTIFY changed)

public:
    explicit DeskRouteMap(QQuickItem* parent = nullptr);

    QVariant route() const { return routeValue; }
    void setRoute(const QVariant& value);
    double distance() const { return distanceValue; }
    void setDistance(double value);
    QVariant motion() const { return motionValue; }
    void setMotion(const QVariant& value);
    double maxMetersPerPoint() const { return zoomLimit; }
    void setMaxMetersPerPoint(double value);
    double frameTime() const { return frameTimeValue; }
    void setFrameTime(double value);
    bool hasMap() const { return frame.has_value(); }

    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    double now() const;
    void follow();
    void rebuild();
    RoutePosition shown(double at) const;
    // What a frame at `at` shows that moves with the rider: the dot, how far the course slid
    // and where the line splits, with the canvas it is drawn on.
    struct Look {
        QPointF dot, slide;
        std::size_t split = 0;
        double width = 0, height = 0, pixelRatio = 1;
    };
    std::optional<Look> lookAt(double at) const;
    double pixelRatio() const;
    // Asks for a frame when the look at `at` differs visibly from the one drawn last.
    void updateIfMoved(double at);
    // The outline a round-capped, round-joined pen of this width strokes along the path.
    static QPainterPath outline(const QPainterPath& path, double width);

    QVariant routeValue, motionValue;
    std::optional<Route> course;
    std::vector<Route::Point> points; // thinned
    std::optional<RideCourseMap> frame;
    std::optional<RideMotion> rideMotion;
    double distanceValue = 0;
    double zoomLimit = 8;
    double frameTimeValue = -1;
    RideMotionTimeline timeline;
    QMetaObject::Connection frameConnection;
    // The stroke outlines of the course before and after the rider, unslid, for one split point,
    // canvas and scale (shade and line of each).
    struct Outlines {
        struct Key {
            std::size_t split = 0;
            double width = 0, height = 0, scale = 0;
            bool operator==(const Key&) const = default;
        };
        Key key;
        QPainterPath riddenShade, riddenLine, remainingShade, remainingLine;
    };
    std::optional<Outlines> outlines;
    // What the last frame drew; none once an input changed, so the next frame draws anew.
    std::optional<Look> drawn;
};

} // namespace tarvik
