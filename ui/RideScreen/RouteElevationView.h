#pragma once

#include "ride/courses/Route.h"
#include "ride/courses/RoutePosition.h"
#include "ride/hud/RideMotion.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/start/RideMotionTimeline.h"

#include <QColor>
#include <QList>
#include <QMetaObject>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace tarvik {

// The elevation profile of a course, filled by grade, with the lap lines and the rider's
// marker: a strip of 100 m around the rider, or a fixed stretch (`span`, [from, to] in metres)
// with the ridden part dimmed. While the motion glides it is redrawn on the ride motion
// timeline (at most 30 frames a second) at the distance tween's value of each frame.
class RouteElevationView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant route READ route WRITE setRoute NOTIFY changed)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY changed)
    // A model's RideMotionValue, or null (see RideMotionVariant).
    Q_PROPERTY(QVariant motion READ motion WRITE setMotion NOTIFY changed)
    // [from, to] in metres; empty for the strip around the rider.
    Q_PROPERTY(QList<double> span READ span WRITE setSpan NOTIFY changed)
    // The moment to show, in seconds since 2001-01-01 UTC; below 0 (the default) the live clock.
    Q_PROPERTY(double frameTime READ frameTime WRITE setFrameTime NOTIFY changed)
    Q_PROPERTY(QString accessibleLabel READ accessibleLabel NOTIFY changed)
    // The palette's ink of the appearance in effect: lap lines, flags and the marker.
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY changed)
    // The embedding card's rounded corners, which the strip is cut to; 0 for square ones.
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)

public:
    explicit RouteElevationView(QQuickItem* parent = nullptr);

    QVariant route() const { return routeValue; }
    void setRoute(const QVariant& value);
    double distance() const { return distanceValue; }
    void setDistance(double value);
    QVariant motion() const { return motionValue; }
    void setMotion(const QVariant& value);
    QList<double> span() const { return spanValue; }
    void setSpan(const QList<double>& value);
    double frameTime() const { return frameTimeValue; }
    void setFrameTime(double value);
    QColor ink() const { return inkColor; }
    void setInk(const QColor& value);
    double cornerRadius() const { return radius; }
    void setCornerRadius(double value);
    // "Elevation profile, 412 metres, gradient 5.2 percent" from the published position.
    QString accessibleLabel() const;

    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    double now() const;
    void follow();

    QVariant routeValue, motionValue;
    QList<double> spanValue;
    std::optional<Route> course;
    std::optional<RideMotion> rideMotion;
    std::optional<std::pair<double, double>> spanRange;
    double distanceValue = 0;
    double frameTimeValue = -1;
    double radius = 0;
    QColor inkColor {0x1c, 0x1c, 0x1e};
    RideMotionTimeline timeline;
    QMetaObject::Connection frameConnection;
};

} // namespace tarvik
