// The route profile scrub: the distance under the pointer, the marker's line, dot and readouts at
// the ends and the middle of a course, the tooltip's side, and the view as the rider hovers it.

#include "CoursesFixture.h"
#include "DeskRouteProfileScrubLogic.h"
#include "tests/HostCourses.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

TEST(DeskRouteProfileScrubLogic, ThePointerGivesAShareOfTheCourseClampedToIt)
{
    struct Case {
        double x, width, distance;
    };
    for (const Case& c : std::vector<Case> {{0, 400, 0}, {200, 400, 5000}, {400, 400, 10000}, {-5, 400, 0}, {450, 400, 10000},
                                            // A profile 1 pt wide or less takes the raw position as the share.
                                            {0.3, 1, 3000},
                                            {2, 0.5, 10000}})
        EXPECT_DOUBLE_EQ(DeskRouteProfileScrubLogic::distanceAt(c.x, c.width, 10000), c.distance) << c.x << " of " << c.width;
}

TEST(DeskRouteProfileScrubLogic, TheMarkerReadsDistanceElevationAndGradeAtTheEndsAndTheMiddle)
{
    // 10 km climbing steadily from 100 m to 600 m: 5 %; the bands' shared span is 1000 m.
    const Route climb = hostCourse("climb", "Climb", 10000, 500);
    struct Case {
        double distance;
        double x, y;
        const char* where;
        const char* what;
    };
    const std::vector<Case> cases {
        // The lowest point lies 12 % of the height above the bottom edge.
        {0, 0, 100 * 0.88, "0.0 km", "100 m · 5.0 %"},
        {5000, 200, 100 * (1 - (0.12 + 0.88 * 0.25)), "5.0 km", "350 m · 5.0 %"},
        {10000, 400, 100 * (1 - (0.12 + 0.88 * 0.5)), "10.0 km", "600 m · 5.0 %"},
    };
    for (const Case& c : cases) {
        const auto marker = DeskRouteProfileScrubLogic::marker(climb, c.distance, 400, 100, 1000);
        ASSERT_TRUE(marker) << c.distance;
        EXPECT_DOUBLE_EQ(marker->x, c.x) << c.distance;
        EXPECT_NEAR(marker->y, c.y, 1e-9) << c.distance;
        EXPECT_EQ(marker->where, c.where);
        EXPECT_EQ(marker->what, c.what);
        EXPECT_NEAR(marker->grade, 0.05, 1e-12);
    }
    // A span of 1 m or less counts as 1 m.
    EXPECT_NEAR(DeskRouteProfileScrubLogic::marker(climb, 0, 400, 100, 0)->y, 88, 1e-9);
    // A course without length never shows a marker.
    Route empty = climb;
    empty.lengthMeters = 0;
    EXPECT_FALSE(DeskRouteProfileScrubLogic::marker(empty, 0, 400, 100, 1000));
}

TEST(DeskRouteProfileScrubLogic, TheTooltipSitsRightOfTheLineUnlessItWouldNotFit)
{
    EXPECT_EQ(DeskRouteProfileScrubLogic::tooltipX(0, 80, 400), 10);
    EXPECT_EQ(DeskRouteProfileScrubLogic::tooltipX(310, 80, 400), 320); // just fits
    EXPECT_EQ(DeskRouteProfileScrubLogic::tooltipX(311, 80, 400), 221); // its right edge 10 pt left of the line
    EXPECT_EQ(DeskRouteProfileScrubLogic::tooltipX(400, 80, 400), 310);
}

const char* scrubBody = R"(Rectangle {
    property var courses: null
    width: 420; height: 150
    color: Desk.dayCard
    DeskRouteProfileScrub {
        objectName: "scrub"
        x: 10; y: 30
        width: 400; height: 110
        courses: parent.courses
        routeID: "climb"
    }
})";

class RouteProfileScrubView : public ::testing::Test {
protected:
    void SetUp() override { kitApplication(); }
    void open(bool dark)
    {
        view.reset(); // the old view uninstalls its appearance when it goes
        view = std::make_unique<CoursesView>();
        view->appearance().setChoice(dark ? "dark" : "light");
        QQuickItem* root = view->loadCourses(scrubBody, {420, 150});
        ASSERT_TRUE(root);
        root->setProperty("courses", QVariant::fromValue(static_cast<QObject*>(courses.get())));
        view->settle();
    }
    ManualScheduler scheduler {Date(800000000)};
    std::unique_ptr<DeskCourses> courses = hostCourses(scheduler, {hostCourse("climb", "Climb", 10000, 500)});
    std::unique_ptr<CoursesView> view;
};

TEST_F(RouteProfileScrubView, HoveringShowsTheReadoutsAndLeavingRemovesThem)
{
    for (const bool dark : {false, true}) {
        open(dark);
        QQuickItem* scrub = view->find("scrub");
        ASSERT_TRUE(scrub);
        EXPECT_FALSE(view->find("profileScrubMarker")) << "nothing marked before the pointer comes";

        view->move(scrub, {200, 60});
        view->settle();
        ASSERT_TRUE(view->find("profileScrubMarker"));
        EXPECT_EQ(view->find("profileScrubDistance")->property("text").toString(), "5.0 km");
        EXPECT_EQ(view->find("profileScrubPoint")->property("text").toString(), QString::fromUtf8("350 m · 5.0 %"));
        EXPECT_EQ(view->find("profileScrubPoint")->property("font").value<QFont>().families().value(0),
                  QStringLiteral("Geist Tabular Digits"));
        EXPECT_EQ(view->find("profileScrubLine")->x(), 200);
        QQuickItem* tip = view->find("profileScrubTooltip");
        EXPECT_EQ(tip->x(), 210);
        EXPECT_EQ(tip->y(), -6);
        // The tooltip casts its soft shadow past its edge, most below it.
        if (!dark) {
            const QColor near = view->pixel(tip, {tip->width() / 2, tip->height() + 2});
            const QColor far = view->pixel(tip, {tip->width() / 2, tip->height() + 14});
            EXPECT_LT(near.lightness() + 3, far.lightness()) << near.name().toStdString() << " against " << far.name().toStdString();
        }
        view->keepPicture(dark ? "route-profile-scrub-dark" : "route-profile-scrub-light");

        // At the left edge: the start, the tooltip to the right.
        view->move(scrub, {0, 60});
        view->settle();
        EXPECT_EQ(view->find("profileScrubDistance")->property("text").toString(), "0.0 km");
        EXPECT_EQ(view->find("profileScrubPoint")->property("text").toString(), QString::fromUtf8("100 m · 5.0 %"));
        EXPECT_EQ(view->find("profileScrubTooltip")->x(), 10);
        // Near the right edge the tooltip goes to the left of the line.
        view->move(scrub, {399, 60});
        view->settle();
        tip = view->find("profileScrubTooltip");
        EXPECT_EQ(view->find("profileScrubDistance")->property("text").toString(), "10.0 km");
        EXPECT_NEAR(tip->x() + tip->width(), view->find("profileScrubLine")->x() - 10, 1e-6);
        view->keepPicture(dark ? "route-profile-scrub-end-dark" : "route-profile-scrub-end-light");

        // Out of the profile: line, dot and tooltip go at once.
        view->move(view->root(), {210, 5});
        view->settle();
        EXPECT_FALSE(view->find("profileScrubMarker"));
        EXPECT_TRUE(view->warnings.isEmpty()) << view->warnings.join('\n').toStdString();
    }
}

} // namespace
} // namespace tarvik::testing
