#pragma once

#include "ride/courses/Route.h"
#include "ride/hud/live/RouteVariant.h"
#include "ride/screen/DeskFollowMapData.h"
#include "ride/screen/FollowMapMesh.h"
#include "ride/hud/RideMotion.h"

#include <QImage>
#include <QPointF>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace tarvik {

// The follow map: our own drawing of the course (grade-coloured line over a darker casing, start
// and finish marks, a plain ground with a faint grid in place of map tiles) under a camera that
// sits on the rider's distance, turned so the course runs up the view. While the motion glides
// and is not paused the camera moves on every frame; otherwise only when a property changes.
// It takes no pointer input. The course comes as a Route in a QVariant (C++ hosts) and goes
// through the one-entry map data cache, so handing the same course again rebuilds nothing.
class DeskFollowMapView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant route READ route WRITE setRoute NOTIFY routeChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    // {distance: {from, to, start}, paused}; start in seconds since 2001-01-01 UTC. C++ hosts
    // hand over the stage's RideMotion with setRideMotion instead.
    Q_PROPERTY(QVariant motion READ motion WRITE setMotion NOTIFY motionChanged)
    Q_PROPERTY(QString mapStyle READ mapStyle WRITE setMapStyle NOTIFY mapStyleChanged)
    Q_PROPERTY(QString range READ range WRITE setRange NOTIFY rangeChanged)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    // The moment to show, in seconds since 2001-01-01 UTC; below 0 (the default) the live clock.
    Q_PROPERTY(double frameTime READ frameTime WRITE setFrameTime NOTIFY frameTimeChanged)
    Q_PROPERTY(bool hasMap READ hasMap NOTIFY routeChanged)
    Q_PROPERTY(bool following READ following NOTIFY followingChanged)
    Q_PROPERTY(double cameraDistance READ cameraDistance NOTIFY rangeChanged)
    // How many times the course drawing was prepared anew (course or appearance changed).
    Q_PROPERTY(int courseDraws READ courseDraws NOTIFY courseDrawsChanged)

public:
    explicit DeskFollowMapView(QQuickItem* parent = nullptr);

    QVariant route() const { return routeValue; }
    void setRoute(const QVariant& route);
    double distance() const { return distanceValue; }
    void setDistance(double d);
    QVariant motion() const { return motionValue; }
    void setMotion(const QVariant& motion);
    void setRideMotion(const std::optional<RideMotion>& motion);
    QString mapStyle() const { return styleValue; }
    void setMapStyle(const QString& style);
    QString range() const { return rangeValue; }
    void setRange(const QString& range);
    bool dark() const { return darkValue; }
    void setDark(bool dark);
    double frameTime() const { return frameTimeValue; }
    void setFrameTime(double t);
    bool hasMap() const { return data != nullptr; }
    bool following() const;
    double cameraDistance() const;
    int courseDraws() const { return courseDrawCount; }

    // The distance the camera shows at moment `t`: the glide of the motion, else `distance`.
    Q_INVOKABLE double shownDistance(double t) const;
    // The compass heading that points up at moment `t`.
    Q_INVOKABLE double heading(double t) const;
    // Where the course position at `meters` falls in this view at moment `t`.
    Q_INVOKABLE QPointF pointAt(double meters, double t) const;

    // The camera at moment `t` for a view of this size.
    FollowMapCamera camera(double t) const;
    // Draws one frame of the map into `image` (its size is the view's in device pixels).
    void paint(QImage& image, double t, qreal devicePixelRatio) const;
    // The same frame as triangles for the GPU (sizes in points).
    void buildMesh(FollowMapMesh& mesh, double t, qreal devicePixelRatio) const;

signals:
    void routeChanged();
    void distanceChanged();
    void motionChanged();
    void mapStyleChanged();
    void rangeChanged();
    void darkChanged();
    void frameTimeChanged();
    void followingChanged();
    void courseDrawsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    double now() const;
    void courseChanged();
    void nextFrame();
    double gridSpacing() const;
    FollowMapMesh::Look look() const;

    QVariant routeValue;
    std::shared_ptr<const DeskFollowMapData> data;
    double distanceValue = 0;
    QVariant motionValue;
    std::optional<RideMotion> rideMotion;
    QString styleValue = QStringLiteral("map");
    QString rangeValue = QStringLiteral("near");
    bool darkValue = false;
    double frameTimeValue = -1;
    int courseDrawCount = 0;
    bool wasFollowing = false;
    QMetaObject::Connection frameConnection;
    mutable FollowMapFrame frameBuffer;
    QImage image;
    FollowMapMesh mesh;
};

} // namespace tarvik
