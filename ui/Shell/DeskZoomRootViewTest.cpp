// The interface zoom over the pages as Qt Quick's software renderer draws them: at a zoom that is
// not whole, a translucent rounded fill stays one even colour down its side.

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

} // namespace
} // namespace tarvik::testing
