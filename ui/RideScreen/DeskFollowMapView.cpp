#include "DeskFollowMapView.h"

#include "Design/KitColor.h"

#include "design/Desk.h"
#include "foundation/SystemClock.h"
#include "ride/hud/live/RideMotionVariant.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGRendererInterface>
#include <QSGVertexColorMaterial>
#include <QScreen>

#include <cmath>
#include <cstring>

namespace tarvik {

namespace {

constexpr double nearDistance = 2063.6;
constexpr double farDistance = 5628;

QColor rgb(std::uint32_t hex, double alpha = 1)
{
    return QColor::fromRgbF(static_cast<float>((hex >> 16 & 0xFF) / 255.0), static_cast<float>((hex >> 8 & 0xFF) / 255.0),
                            static_cast<float>((hex & 0xFF) / 255.0), static_cast<float>(alpha));
}

// The plain ground in place of map tiles: a quiet paper tone for the map look, a dark earth tone
// for the satellite look, each in both appearances; and the faint grid that shows the ground
// moving under the rider.
struct Ground {
    QColor fill;
    QColor grid;
};

Ground ground(bool satellite, bool dark)
{
    if (satellite)
        return dark ? Ground {rgb(0x1B241D), rgb(0xFFFFFF, 0.05)} : Ground {rgb(0x3E5240), rgb(0xFFFFFF, 0.08)};
    return dark ? Ground {rgb(0x202226), rgb(0xFFFFFF, 0.05)} : Ground {rgb(0xEEEEE8), rgb(0x000000, 0.05)};
}

} // namespace

DeskFollowMapView::DeskFollowMapView(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    // Clicks and drags fall through to what lies behind the map.
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
}

void DeskFollowMapView::setRoute(const QVariant& route)
{
    routeValue = route;
    std::shared_ptr<const DeskFollowMapData> next;
    if (route.canConvert<Route>())
        next = DeskFollowMapData::of(route.value<Route>());
    const bool changed = next != data;
    data = std::move(next);
    if (changed)
        courseChanged();
    emit routeChanged();
    update();
}

void DeskFollowMapView::courseChanged()
{
    ++courseDrawCount;
    emit courseDrawsChanged();
}

void DeskFollowMapView::setDistance(double d)
{
    if (d == distanceValue)
        return;
    distanceValue = d;
    emit distanceChanged();
    update();
}

void DeskFollowMapView::setMotion(const QVariant& motion)
{
    motionValue = motion;
    rideMotion = RideMotionVariant::fromVariant(motion);
    emit motionChanged();
    nextFrame();
    update();
}

void DeskFollowMapView::setRideMotion(const std::optional<RideMotion>& motion)
{
    if (motion == rideMotion)
        return;
    rideMotion = motion;
    emit motionChanged();
    nextFrame();
    update();
}

void DeskFollowMapView::setMapStyle(const QString& style)
{
    if (style == styleValue)
        return;
    styleValue = style;
    emit mapStyleChanged();
    update();
}

void DeskFollowMapView::setRange(const QString& range)
{
    if (range == rangeValue)
        return;
    rangeValue = range;
    emit rangeChanged();
    update();
}

void DeskFollowMapView::setDark(bool dark)
{
    if (dark == darkValue)
        return;
    darkValue = dark;
    emit darkChanged();
    if (data)
        courseChanged();
    update();
}

void DeskFollowMapView::setFrameTime(double t)
{
    if (t == frameTimeValue)
        return;
    frameTimeValue = t;
    emit frameTimeChanged();
    update();
}

bool DeskFollowMapView::following() const
{
    return rideMotion && !rideMotion->paused && window() != nullptr;
}

double DeskFollowMapView::cameraDistance() const
{
    return rangeValue == QLatin1String("far") ? farDistance : nearDistance;
}

double DeskFollowMapView::now() const
{
    if (frameTimeValue >= 0)
        return frameTimeValue;
    // The moment the frame being made reaches the screen: one refresh from now.
    double refresh = 60;
    if (window() && window()->screen() && window()->screen()->refreshRate() > 1)
        refresh = window()->screen()->refreshRate();
    return SystemClock().now().secondsSinceReferenceDate() + 1.0 / refresh;
}

double DeskFollowMapView::shownDistance(double t) const
{
    return rideMotion && rideMotion->distance ? rideMotion->distance->value(Date(t)) : distanceValue;
}

double DeskFollowMapView::heading(double t) const
{
    if (!data)
        return 0;
    const DeskMapRange r = parseDeskMapRange(rangeValue.toStdString()).value_or(DeskMapRange::near);
    return data->follow.heading(shownDistance(t), r);
}

FollowMapCamera DeskFollowMapView::camera(double t) const
{
    FollowMapCamera c;
    c.width = width();
    c.height = height();
    c.distanceMeters = cameraDistance();
    if (!data)
        return c;
    const double d = shownDistance(t);
    const RoutePosition position = data->follow.route.position(d, true);
    c.lat = position.lat;
    c.lon = position.lon;
    c.heading = heading(t);
    return c;
}

QPointF DeskFollowMapView::pointAt(double meters, double t) const
{
    if (!data)
        return {};
    const RoutePosition p = data->follow.route.position(meters, true);
    const auto s = data->project(camera(t), {p.lat, p.lon});
    return {s.x, s.y};
}

void DeskFollowMapView::paint(QImage& target, double t, qreal dpr) const
{
    const bool satellite = styleValue == QLatin1String("satellite");
    const Ground look = ground(satellite, darkValue);
    target.fill(look.fill);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(dpr, dpr);
    if (!data)
        return;
    const FollowMapCamera cam = camera(t);

    // The grid: lines every 250 m (near) or 500 m (far) on the ground, turning with the camera.
    {
        std::vector<std::pair<FollowMapFrame::Point, FollowMapFrame::Point>> lines;
        data->grid(cam, gridSpacing(), lines);
        painter.setPen(QPen(look.grid, 1));
        for (const auto& [a, b] : lines)
            painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    }

    data->frame(cam, frameBuffer);
    // Each stretch goes to the painter as square-capped segments with a round dab only at its ends
    // and at sharp turns: a stroked polyline is filled as one large self-crossing path, and round
    // caps on every segment cost several times more, for the same look at these widths.
    std::vector<QLineF> segments;
    std::vector<QPointF> joints;
    std::vector<FollowMapFrame::Point> turnPoints;
    const auto collect = [&](const FollowMapFrame::Line& line) {
        const auto& pts = line.points;
        for (std::size_t k = 1; k < pts.size(); ++k)
            segments.emplace_back(pts[k - 1].x, pts[k - 1].y, pts[k].x, pts[k].y);
        DeskFollowMapData::turns(line, turnPoints);
        for (const auto& p : turnPoints)
            joints.emplace_back(p.x, p.y);
    };
    const auto draw = [&](QPainter& on, const QColor& color, double width) {
        // Square caps overlap the neighbours, so no seam shows where two segments meet.
        on.setPen(QPen(color, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        on.drawLines(segments.data(), static_cast<int>(segments.size()));
        on.setPen(Qt::NoPen);
        on.setBrush(color);
        for (const QPointF& joint : joints)
            on.drawEllipse(joint, width / 2, width / 2);
    };
    // The whole course as a darker casing first, drawn opaque into a layer of its own so that
    // overlapping pieces do not darken each other, then laid over the ground at its alpha.
    {
        segments.clear();
        joints.clear();
        for (std::size_t i = 0; i < frameBuffer.lineCount; ++i)
            collect(frameBuffer.lines[i]);
        QImage casing(target.size(), QImage::Format_ARGB32_Premultiplied);
        casing.fill(Qt::transparent);
        QPainter layer(&casing);
        layer.setRenderHint(QPainter::Antialiasing);
        layer.scale(dpr, dpr);
        draw(layer, Qt::black, 12);
        layer.end();
        painter.save();
        painter.resetTransform();
        painter.setOpacity(darkValue ? 0.5 : 0.25);
        painter.drawImage(0, 0, casing);
        painter.restore();
    }
    for (std::size_t i = 0; i < frameBuffer.lineCount; ++i) {
        segments.clear();
        joints.clear();
        collect(frameBuffer.lines[i]);
        draw(painter, rgb(frameBuffer.lines[i].color), 7);
    }

    // The ends: an 18 pt white disc with a 12 pt centre, black for a finish, green for the start
    // (black too when the course ends where it starts).
    const auto mark = [&](FollowMapFrame::Point p, const QColor& centre) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(p.x, p.y), 9, 9);
        painter.setBrush(centre);
        painter.drawEllipse(QPointF(p.x, p.y), 6, 6);
    };
    mark(frameBuffer.start, frameBuffer.finish ? toQColor(Desk::ok, darkValue) : QColor(Qt::black));
    if (frameBuffer.finish)
        mark(*frameBuffer.finish, Qt::black);
}

double DeskFollowMapView::gridSpacing() const
{
    return rangeValue == QLatin1String("far") ? 500 : 250;
}

FollowMapMesh::Look DeskFollowMapView::look() const
{
    const Ground g = ground(styleValue == QLatin1String("satellite"), darkValue);
    const auto color = [](const QColor& c) {
        return FollowMapMesh::Color {static_cast<float>(c.redF()), static_cast<float>(c.greenF()),
                                     static_cast<float>(c.blueF()), static_cast<float>(c.alphaF())};
    };
    FollowMapMesh::Look l;
    l.ground = color(g.fill);
    l.grid = color(g.grid);
    l.gridSpacingMeters = static_cast<float>(gridSpacing());
    l.casingOpacity = darkValue ? 0.5f : 0.25f;
    l.startCentre = color(toQColor(Desk::ok, darkValue));
    return l;
}

void DeskFollowMapView::buildMesh(FollowMapMesh& mesh, double t, qreal dpr) const
{
    const float pixel = static_cast<float>(1.0 / (dpr > 0 ? dpr : 1.0));
    if (!data) {
        mesh.reset(pixel);
        mesh.rect(0, 0, static_cast<float>(width()), static_cast<float>(height()), look().ground);
        return;
    }
    mesh.draw(*data, camera(t), look(), pixel, frameBuffer);
}

QSGNode* DeskFollowMapView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    if (width() <= 0 || height() <= 0 || !window()) {
        delete old;
        return nullptr;
    }
    const qreal dpr = window()->effectiveDevicePixelRatio();
    // The software renderer draws no geometry of its own: there the frame is painted into an
    // image. Everywhere else the course goes to the GPU as triangles, which costs a fraction of
    // a millisecond where painting a full-window image cost tens.
    if (window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
        auto* node = dynamic_cast<QSGImageNode*>(old);
        if (!node) {
            delete old;
            node = window()->createImageNode();
            node->setOwnsTexture(true);
        }
        const QSize pixels(qCeil(width() * dpr), qCeil(height() * dpr));
        if (image.size() != pixels)
            image = QImage(pixels, QImage::Format_RGBA8888_Premultiplied);
        paint(image, now(), dpr);
        node->setTexture(window()->createTextureFromImage(image));
        node->setRect(boundingRect());
        node->setFiltering(QSGTexture::Linear);
        return node;
    }

    auto* node = dynamic_cast<QSGGeometryNode*>(old);
    if (!node) {
        delete old;
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedIntType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        geometry->setVertexDataPattern(QSGGeometry::StreamPattern);
        geometry->setIndexDataPattern(QSGGeometry::StreamPattern);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    buildMesh(mesh, now(), dpr);
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(static_cast<int>(mesh.vertices.size()), static_cast<int>(mesh.indices.size()));
    static_assert(sizeof(FollowMapMesh::Vertex) == sizeof(QSGGeometry::ColoredPoint2D));
    std::memcpy(geometry->vertexData(), mesh.vertices.data(), mesh.vertices.size() * sizeof(FollowMapMesh::Vertex));
    std::memcpy(geometry->indexData(), mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

void DeskFollowMapView::nextFrame()
{
    const bool follows = following();
    if (follows != wasFollowing) {
        wasFollowing = follows;
        emit followingChanged();
    }
    if (!window())
        return;
    if (follows && !frameConnection)
        frameConnection = connect(window(), &QQuickWindow::afterAnimating, this, [this] { update(); });
    else if (!follows && frameConnection)
        disconnect(std::exchange(frameConnection, {}));
}

void DeskFollowMapView::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemSceneChange) {
        if (frameConnection)
            disconnect(std::exchange(frameConnection, {}));
        nextFrame();
    }
    QQuickItem::itemChange(change, value);
}

void DeskFollowMapView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    update();
}

} // namespace tarvik
