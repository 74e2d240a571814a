// The course card's map keeps the outlines of the course before and after the rider between
// frames: what it draws must stay what stroking the whole line anew draws, wherever the rider is,
// and a kept outline must never outlive the split point, the canvas or the course it was made for.

#include "DeskRouteMap.h"

#include "RideScreenFixture.h"

#include "ride/courses/Route.h"
#include "ride/hud/RideCourseMap.h"
#include "ride/hud/live/RouteVariant.h"
#include "RideScreen/testing/DeskRouteMapInternals.h"

#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QVariantMap>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvik::testing {
namespace {

// A 4 km course on a circle of about 640 m radius with a bend, 400 points: at the zoom limit it
// overflows the card's height, so the map slides with the rider.
Route circle()
{
    Route route;
    route.id = "test-circle";
    route.name = "Circle";
    route.spacingMeters = 10;
    const int n = 400;
    const double r = 640, step = 2 * M_PI * r / n;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        const double bend = 40 * std::sin(5 * a);
        const double north = (r + bend) * std::sin(a), east = (r + bend) * std::cos(a);
        route.points.push_back({step * i, 46.0 + north / 110540, 14.5 + east / (111320 * std::cos(46.0 * M_PI / 180)),
                                300, 0});
    }
    route.lengthMeters = step * n;
    route.loop = true;
    return route;
}

std::unique_ptr<DeskRouteMap> map(const Route& route, double distance, QSizeF size = {300, 112})
{
    auto m = std::make_unique<DeskRouteMap>();
    m->setSize(size);
    m->setFrameTime(1000);
    m->setRoute(QVariant::fromValue(route));
    m->setDistance(distance);
    return m;
}

QImage paint(DeskRouteMap& m)
{
    QImage image(int(m.width()), int(m.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    m.paint(&p);
    return image;
}

// The line as four whole strokes (ridden and ahead, shade and line), the way it looks by design;
// the start mark, the dot and the fades are left to the map, which draws them the same either way.
QImage stroked(const DeskRouteMap& m, const Route& route, double distance)
{
    const auto points = RideCourseMap::thinned(route.points, RideCourseMap::pointLimit);
    const auto frame = *RideCourseMap::make(points, 8);
    const RoutePosition rider = route.position(distance, true);
    const auto fit = frame.fit(m.width(), m.height(), rider.lat, rider.lon);
    const auto at = [&](double lat, double lon) {
        const auto q = frame.project(fit, lat, lon);
        return QPointF(q.x, q.y);
    };
    const QPointF dot = at(rider.lat, rider.lon);
    const std::size_t k = RideCourseMap::split(points, rider.lapDistanceMeters);
    QPainterPath ridden, ahead;
    ridden.moveTo(at(points[0].lat, points[0].lon));
    for (std::size_t i = 1; i < k; ++i)
        ridden.lineTo(at(points[i].lat, points[i].lon));
    ridden.lineTo(dot);
    ahead.moveTo(dot);
    for (std::size_t i = k; i < points.size(); ++i)
        ahead.lineTo(at(points[i].lat, points[i].lon));
    QImage image(int(m.width()), int(m.height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const auto stroke = [&](const QPainterPath& path, QColor c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    };
    stroke(ridden, QColor(0, 0, 0, 64), 5);
    stroke(ahead, QColor(0, 0, 0, 77), 6);
    stroke(ridden, QColor(255, 255, 255, 89), 2.5);
    stroke(ahead, QColor(255, 255, 255, 242), 3);
    // The same edge fades.
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    const auto fade = [&](bool overflows, QPointF from, QPointF to) {
        if (!overflows)
            return;
        QLinearGradient g(from, to);
        g.setColorAt(0, Qt::transparent);
        g.setColorAt(0.15, Qt::black);
        g.setColorAt(0.85, Qt::black);
        g.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(0, 0, m.width(), m.height()), g);
    };
    fade(fit.overflowsX, {0, 0}, {m.width(), 0});
    fade(fit.overflowsY, {0, 0}, {0, m.height()});
    return image;
}

// Pixels of the line (away from the dot and the start mark) whose alpha differs by more than the
// rasterisers' rounding.
int linePixelsApart(const QImage& a, const QImage& b, QPointF dot, QPointF start)
{
    int apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QPointF here(x + 0.5, y + 0.5);
            if (std::hypot(here.x() - dot.x(), here.y() - dot.y()) < 11 ||
                std::hypot(here.x() - start.x(), here.y() - start.y()) < 9)
                continue;
            if (std::abs(qAlpha(a.pixel(x, y)) - qAlpha(b.pixel(x, y))) > 12)
                ++apart;
        }
    return apart;
}

TEST(DeskRouteMap, TheKeptOutlinesDrawWhatStrokingTheWholeLineDraws)
{
    const Route route = circle();
    // Along the lap: just past a point, between points, near the start and near the end.
    for (double distance : {5.0, 333.0, 1234.5, 2600.0, 3990.0}) {
        auto m = map(route, distance);
        ASSERT_TRUE(m->hasMap());
        const QImage drawn = paint(*m);
        const QImage whole = stroked(*m, route, distance);
        const QPointF dot = DeskRouteMapInternals::riderAt(*m, 1000);
        const auto points = RideCourseMap::thinned(route.points, RideCourseMap::pointLimit);
        const auto frame = *RideCourseMap::make(points, 8);
        const RoutePosition rider = route.position(distance, true);
        const auto start = frame.project(frame.fit(m->width(), m->height(), rider.lat, rider.lon), points[0].lat,
                                         points[0].lon);
        EXPECT_LE(linePixelsApart(drawn, whole, dot, {start.x, start.y}), 4) << distance;
    }
}

TEST(DeskRouteMap, AMapThatMovedOnDrawsWhatANewMapDrawsThere)
{
    const Route route = circle();
    auto moving = map(route, 100);
    paint(*moving);
    // Within one stretch between points, past several, across the start line, then a new size and
    // a new course: each frame as a map made right there draws it.
    for (double distance : {101.0, 104.0, 180.0, 1500.0, 3999.0, 20.0}) {
        moving->setDistance(distance);
        EXPECT_EQ(paint(*moving), paint(*map(route, distance))) << distance;
    }
    moving->setSize({240, 100});
    EXPECT_EQ(paint(*moving), paint(*map(route, 20, {240, 100})));
    Route other = circle();
    for (auto& p : other.points)
        p.lat += 0.002 * std::sin(p.d / 300);
    moving->setRoute(QVariant::fromValue(other));
    EXPECT_EQ(paint(*moving), paint(*map(other, 20, {240, 100})));
}

// A map that counts its draws, in a window of its own.
class CountedMap : public DeskRouteMap {
public:
    int draws = 0;
    void paint(QPainter* painter) override
    {
        ++draws;
        DeskRouteMap::paint(painter);
    }
};

struct ShownMap {
    struct ApplicationFirst {
        ApplicationFirst() { kitApplication(); }
    } applicationFirst;
    QQuickWindow window;
    CountedMap map;
    ShownMap(const Route& route, const QVariantMap& motion, double at)
    {
        window.resize(300, 112);
        map.setParentItem(window.contentItem());
        map.setSize({300, 112});
        map.setRoute(QVariant::fromValue(route));
        map.setDistance(100);
        map.setMotion(motion);
        map.setFrameTime(at);
    }
    QImage shown() { return window.grabWindow(); }
};

// The ride moves 4.7 m in the tween's 1.08 s, about half a point on this map: a timeline frame
// (30 a second) moves the dot a fiftieth of a point.
QVariantMap gliding()
{
    return {{"distance", QVariantMap {{"from", 100.0}, {"to", 104.7}, {"start", 1000.0}}}, {"paused", false}};
}

TEST(DeskRouteMap, FramesThatMoveNothingVisiblyAreNotDrawnAndTheScreenStaysWhatTheyWouldDraw)
{
    const Route route = circle();
    ShownMap live(route, gliding(), 1000);
    live.shown();
    const int first = live.map.draws;
    ASSERT_GE(first, 1);
    int drawn = first;
    for (int frame = 1; frame <= 32; ++frame) {
        const double at = 1000 + frame / 30.0;
        live.map.setFrameTime(at);
        const QImage shown = live.shown();
        const bool drewNow = live.map.draws > drawn;
        drawn = live.map.draws;
        // What a map made at this moment shows: the same, or within an eighth-point step of it.
        ShownMap fresh(route, gliding(), at);
        const QImage expected = fresh.shown();
        int apart = 0, most = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                most = std::max(most, d);
                apart += d > 0;
            }
        if (drewNow)
            EXPECT_EQ(apart, 0) << frame;
        else
            EXPECT_LE(most, 48) << frame;
    }
    // Half a point of glide took a few draws, not one for each of its 32 frames.
    EXPECT_GE(live.map.draws - first, 2);
    EXPECT_LE(live.map.draws - first, 6);
}

TEST(DeskRouteMap, AMapWhoseRiderStandsIsNotDrawnAgainOnEveryFrame)
{
    const Route route = circle();
    ShownMap still(route, QVariantMap {{"paused", true}}, 1000);
    still.shown();
    const int first = still.map.draws;
    for (int frame = 1; frame <= 10; ++frame) {
        still.map.setFrameTime(1000 + frame / 30.0);
        still.shown();
    }
    EXPECT_EQ(still.map.draws, first);
    // The next ride update hands over what is shown already: nothing to draw.
    still.map.setMotion(QVariantMap {{"paused", true}});
    still.map.setDistance(100.001);
    still.shown();
    EXPECT_EQ(still.map.draws, first);
    // A new ride distance is a new picture.
    still.map.setDistance(180);
    still.shown();
    EXPECT_EQ(still.map.draws, first + 1);
}

} // namespace
} // namespace tarvik::testing
