// The course outline: a halo under a thin line with a dot at the start, nothing on a drawing too
// small for it, and a leading fade for a banner beside text.

#include "KitFixture.h"
#include "RouteOverviewPathView.h"

#include "ride/hud/live/RouteVariant.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// A straight course due east: its outline runs along the middle row of the drawing.
Route eastward()
{
    Route route;
    route.id = "east";
    for (int i = 0; i <= 10; ++i) {
        Route::Point p;
        p.d = i * 100.0;
        p.lat = 46.0;
        p.lon = 14.0 + i * 0.001;
        route.points.push_back(p);
    }
    route.lengthMeters = 1000;
    return route;
}

QImage drawn(RouteOverviewPathView& view, QSize size)
{
    view.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter);
    painter.end();
    return image;
}

bool near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class RouteOverviewPathViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        view.setCourse(QVariant::fromValue(eastward()));
        view.setHalo(halo);
        view.setLine(line);
        view.setDot(dot);
    }
    const QColor halo {0xD0, 0xD4, 0xDA};
    const QColor line {0x6A, 0x3F, 0xC0};
    const QColor dot {0x17, 0x1A, 0x21};
    RouteOverviewPathView view;
};

TEST_F(RouteOverviewPathViewTest, TheLineRunsOverItsHaloWithADotAtTheStart)
{
    // 41 high: the outline's row (y 20.5) is one whole pixel row of the line.
    const QImage image = drawn(view, {200, 41});
    EXPECT_TRUE(near(image.pixelColor(100, 20), line)) << image.pixelColor(100, 20).name().toStdString();
    // Two points off the middle only the 4-point halo reaches.
    EXPECT_TRUE(near(image.pixelColor(100, 22), halo)) << image.pixelColor(100, 22).name().toStdString();
    EXPECT_EQ(image.pixelColor(100, 26).alpha(), 0) << "nothing beyond the halo";
    // The start (west end, inset 4) carries the 7-point dot; the far end has none.
    EXPECT_TRUE(near(image.pixelColor(4, 22), dot)) << image.pixelColor(4, 22).name().toStdString();
    EXPECT_FALSE(near(image.pixelColor(196, 22), dot));
}

TEST_F(RouteOverviewPathViewTest, ADrawingEightWideOrLessOrNoCourseShowsNothing)
{
    for (const QSize size : {QSize(8, 40), QSize(200, 8)}) {
        const QImage image = drawn(view, size);
        bool empty = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                empty = empty && image.pixelColor(x, y).alpha() == 0;
        EXPECT_TRUE(empty) << size.width() << "x" << size.height();
    }
    view.setCourse(QVariant());
    view.setRouteID(QString());
    EXPECT_EQ(drawn(view, {200, 41}).pixelColor(100, 20).alpha(), 0);
}

TEST_F(RouteOverviewPathViewTest, AFadeClearsTheLeadingEdgeAndKeepsTheRest)
{
    view.setFade(0.38);
    const QImage image = drawn(view, {200, 41});
    EXPECT_LT(image.pixelColor(6, 20).alpha(), 40) << "the start fades into the text side";
    EXPECT_GT(image.pixelColor(40, 20).alpha(), 80);
    EXPECT_LT(image.pixelColor(40, 20).alpha(), 250);
    EXPECT_EQ(image.pixelColor(150, 20).alpha(), 255);
    EXPECT_TRUE(near(image.pixelColor(150, 20), line));
}

} // namespace
} // namespace tarvik::testing
