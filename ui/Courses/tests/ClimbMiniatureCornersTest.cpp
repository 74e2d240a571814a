// The climb miniatures are rounded: the grade bands and the profile of a climb leave their
// corners clear when given a corner radius, and fill them when square.

#include "DeskCourseBands.h"
#include "HostCourses.h"
#include "KitFixture.h"
#include "RouteOverviewProfileView.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

QImage drawn(CourseDrawing& view, QSize size)
{
    view.setSize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter);
    painter.end();
    return image;
}

class ClimbMiniatureCornersTest : public ::testing::Test {
protected:
    void SetUp() override { kitApplication(); }
    // The bottom corners' alpha (where the steep profile fills the drawing) and the middle's.
    void expectCorners(CourseDrawing& view, qreal corner, QSize size)
    {
        view.setCourses(courses.get());
        view.setRouteID(QStringLiteral("steep"));
        view.setSpanFrom(2000);
        view.setSpanTo(6000);
        view.setCorner(0);
        const QImage square = drawn(view, size);
        view.setCorner(corner);
        const QImage round = drawn(view, size);
        const QPoint leftBottom(0, size.height() - 1), rightBottom(size.width() - 1, size.height() - 1);
        const QPoint middle(size.width() / 2, size.height() - 2);
        EXPECT_GT(square.pixelColor(leftBottom).alpha(), 200) << "square: the corner is drawn";
        EXPECT_GT(square.pixelColor(rightBottom).alpha(), 200);
        EXPECT_LT(round.pixelColor(leftBottom).alpha(), 60) << "rounded: the corner is clear";
        EXPECT_LT(round.pixelColor(rightBottom).alpha(), 60);
        EXPECT_GT(round.pixelColor(middle).alpha(), 200) << "and the rest drawn as before";
    }

    ManualScheduler scheduler {Date(800000000)};
    std::unique_ptr<DeskCourses> courses = hostCourses(scheduler, {hostCourse("steep", "Steep", 10000, 900)});
};

TEST_F(ClimbMiniatureCornersTest, TheBandsOfAClimbAreRoundedByFive)
{
    DeskCourseBands bands;
    expectCorners(bands, 5, {96, 30});
}

TEST_F(ClimbMiniatureCornersTest, TheProfileOfAClimbIsRoundedBySix)
{
    RouteOverviewProfileView profile;
    expectCorners(profile, 6, {72, 40});
}

} // namespace
} // namespace tarvik::testing
