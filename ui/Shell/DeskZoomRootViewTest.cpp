// The interface zoom over the pages as Qt Quick's software renderer draws them: at a zoom that is
// not whole, a translucent rounded fill stays one even colour down its side; what is drawn at the
// screen's own size (the 3D world) sits outside the zoom.

#include "KitFixture.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// A fake tracker at the given level around one translucent rounded panel at a fractional place.
QString zoomedPanel(double level)
{
    return QStringLiteral(R"(import Tarvik.Shell
Rectangle {
    width: 1600; height: 1000
    color: "#8080c0"
    DeskZoomRoot {
        anchors.fill: parent
        zoom: QtObject {
            property real level: %1
            function track(window) {}
        }
        Rectangle { objectName: "panel"; x: 20; y: 20.5; width: 150; height: 84; radius: 18; color: Qt.rgba(0, 0, 0, 0.45) }
    }
})")
        .arg(level);
}

TEST(DeskZoomRootView, ARoundedFillHasNoSeamAtAZoomThatIsNotWhole)
{
    // The window is large enough for each level (the zoom is capped by the window's size).
    for (const double level : {1.1, 1.2}) {
        SCOPED_TRACE(level);
        KitView view;
        ASSERT_TRUE(view.load(zoomedPanel(level), {1600, 1000}));
        QQuickItem* panel = view.item("panel");
        ASSERT_TRUE(panel);
        ASSERT_NEAR(panel->mapToScene(QPointF(100, 0)).x() - panel->mapToScene(QPointF(0, 0)).x(), 100 * level, 0.01);
        const QImage image = view.grab();
        // Down the panel's left side, inside the straight edge below the corner's arc: one colour.
        const int x = qRound(panel->mapToScene(QPointF(4, 0)).x() * image.devicePixelRatio());
        const int from = qRound(panel->mapToScene(QPointF(0, 14)).y());
        const int to = qRound(panel->mapToScene(QPointF(0, panel->height() - 14)).y());
        const QColor expected = image.pixelColor(x, (from + to) / 2);
        for (int y = from; y <= to; ++y)
            EXPECT_TRUE(sameColor(image.pixelColor(x, y), expected, 3)) << "row " << y;
    }
}

// The ride's world inside the zoomed window: laid out in real screen points over the whole
// window, one point a pixel, at every zoom the rider picks, while the pages around it zoom.
TEST(DeskZoomRootView, TheWorldIsDrawnAtTheScreensOwnSize)
{
    KitView view;
    ASSERT_TRUE(view.load(QStringLiteral(R"(import Tarvik.Design
import Tarvik.Shell
Rectangle {
    id: host
    property real zoomLevel: 1.1
    width: 1600; height: 1000
    DeskZoomRoot {
        anchors.fill: parent
        zoom: QtObject {
            property real level: host.zoomLevel
            function track(window) {}
        }
        Item {
            anchors.fill: parent
            Rectangle { objectName: "page"; width: 100; height: 40 }
            DeskUnzoomed {
                anchors.fill: parent
                Rectangle { objectName: "world"; anchors.fill: parent; color: "#204060" }
            }
        }
    }
})"),
                          {1600, 1000}));
    for (const double level : {1.1, 1.2, 1.0}) {
        SCOPED_TRACE(level);
        view.root()->setProperty("zoomLevel", level);
        QQuickItem* page = view.item("page");
        QQuickItem* world = view.item("world");
        ASSERT_TRUE(page && world);
        EXPECT_NEAR(page->mapToScene(QPointF(100, 0)).x() - page->mapToScene(QPointF(0, 0)).x(), 100 * level, 0.01);
        EXPECT_NEAR(world->width(), 1600, 0.01);
        EXPECT_NEAR(world->height(), 1000, 0.01);
        const QPointF origin = world->mapToScene(QPointF(0, 0)), end = world->mapToScene(QPointF(world->width(), world->height()));
        EXPECT_NEAR(origin.x(), 0, 0.01);
        EXPECT_NEAR(origin.y(), 0, 0.01);
        EXPECT_NEAR(end.x(), 1600, 0.01);
        EXPECT_NEAR(end.y(), 1000, 0.01);
    }
}

} // namespace
} // namespace tarvik::testing
