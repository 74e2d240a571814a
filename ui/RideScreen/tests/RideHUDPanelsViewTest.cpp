// The display's panels drawn from ready values: the view panel, the own course note and the
// loading cover's slow notice.

#include "RideScreenFixture.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QSignalSpy>

namespace tarvik::testing {
namespace {

class RideHUDPanelsView : public ::testing::Test {
protected:
    QVariant evaluate(QQuickItem* item, const QString& expression)
    {
        return QQmlExpression(qmlContext(item), item, expression).evaluate();
    }
    RideView view;
};

TEST_F(RideHUDPanelsView, TheViewPanelShowsItsRowsAndReportsEveryPick)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Rectangle {
        width: 560; height: 220; color: "#223"
        property var picks: []
        DeskRideViewPanel {
            x: 10; y: 10
            sections: [
                {title: "View", options: [{title: "3D world", on: false, lead: true}, {title: "Map", on: true, lead: true},
                                          {title: "Satellite", on: false, lead: true}]},
                {title: "Light", options: [{title: "Day", on: false, lead: false}, {title: "Night", on: true, lead: false}]},
                {title: "Road shown", options: [{title: "Near · 1 km", on: true, lead: false}, {title: "Far · 3 km", on: false, lead: false}]}]
            onPick: (s, o) => parent.picks = parent.picks.concat([s * 10 + o])
        }
    })"),
                                     {560, 220});
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    const auto options = KitView::items(root, "viewOption");
    ASSERT_EQ(options.size(), 7);
    EXPECT_EQ(options[1]->property("kind").toString(), "primary") << "the shown view: on and leading";
    EXPECT_EQ(options[4]->property("kind").toString(), "hot") << "night on, not leading";
    EXPECT_EQ(options[0]->property("kind").toString(), "liquid");
    // Every row's first button starts at the same place: the titles sit in a 92-point column.
    EXPECT_NEAR(options[0]->mapToScene({0, 0}).x(), options[3]->mapToScene({0, 0}).x(), 0.5);
    EXPECT_NEAR(options[3]->mapToScene({0, 0}).x(), options[5]->mapToScene({0, 0}).x(), 0.5);
    view.click(options[1]); // already on: still reported
    view.click(options[6]);
    EXPECT_EQ(root->property("picks").toList(), (QVariantList {1, 21}));
    view.keepPicture(QStringLiteral("view-panel-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.keepPicture(QStringLiteral("view-panel-dark"));
}

TEST_F(RideHUDPanelsView, TheOwnCourseNoteListsTheComingModes)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Rectangle {
        width: 340; height: 220; color: "#223"
        DesktopOwnCourseNote { objectName: "with3D"; x: 20; y: 10; offers3D: true }
    })"),
                                     {340, 220});
    ASSERT_TRUE(root);
    EXPECT_EQ(KitView::items(root, "ownCourseFeature").size(), 2);
    evaluate(view.find("with3D"), "offers3D = false");
    view.settle();
    EXPECT_EQ(KitView::items(root, "ownCourseFeature").size(), 1);
    evaluate(view.find("with3D"), "offers3D = true");
    view.keepPicture(QStringLiteral("own-course-note"));
}

TEST_F(RideHUDPanelsView, ASlowCoverOffersTheRideWithoutTheWorldAndCancel)
{
    QQuickItem* root = view.loadRide(QString::fromUtf8(R"(Item {
        width: 1000; height: 600
        property int withoutWorld: 0
        property int cancels: 0
        DesktopRideLoading {
            objectName: "cover"
            anchors.fill: parent
            workoutName: "Sweet spot"
            detail: "Velmora Coast · 12.3 km · 1h 00m · 62 TSS"
            slow: true
            canCancel: true
            onRideWithoutWorld: parent.withoutWorld++
            onCancel: parent.cancels++
        }
    })"),
                                     {1000, 600});
    ASSERT_TRUE(root);
    EXPECT_FALSE(view.find("loadingProgress")->isVisible());
    EXPECT_TRUE(view.find("loadingSlow")->isVisible());
    EXPECT_NEAR(view.find("loadingWordMark")->property("markHeight").toDouble(), 85, 0.01);
    view.click(view.find("loadingWithoutWorld"));
    EXPECT_EQ(root->property("withoutWorld").toInt(), 1);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("cancels").toInt(), 1);
    view.keepPicture(QStringLiteral("ride-loading-slow"));
    evaluate(view.find("cover"), "canCancel = false");
    view.settle();
    EXPECT_FALSE(view.find("loadingCancel")->isVisible());
    view.key(Qt::Key_Escape);
    EXPECT_EQ(root->property("cancels").toInt(), 1);
}

} // namespace
} // namespace tarvik::testing
