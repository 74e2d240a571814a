// The world's loading cover: black at once, the spinner and text after the delay, the text only
// with room, and clicks passing through.

#include "RideScreenFixture.h"

#include "testing/ManualScheduler.h"
#include "ride/start/RideWorldLoadingModel.h"

#include <QQmlContext>

namespace tarvik::testing {
namespace {

class RideWorldLoadingViewTest : public ::testing::Test {
protected:
    void load(QSize size)
    {
        // Set before the source is loaded, so the binding to worldLoading finds the model when it
        // is first evaluated.
        view.engine().rootContext()->setContextProperty("worldLoading", &loading);
        // Later siblings stack on top, so the cover lies over the MouseArea, and a click is
        // counted only when the cover lets it through.
        view.loadRide(QStringLiteral("Item { anchors.fill: parent; property int clicks: 0; objectName: \"below\"; "
                                     "MouseArea { anchors.fill: parent; onClicked: parent.clicks += 1 } "
                                     "RideWorldLoading { anchors.fill: parent; loading: worldLoading } }"),
                      size);
        view.settle();
    }
    bool shows(const char* name) const
    {
        QQuickItem* item = view.find(name);
        // An item's own opacity stays 1 under a parent at 0, so each ancestor is checked too.
        for (QQuickItem* i = item; i; i = i->parentItem()) {
            if (!i->isVisible() || i->opacity() == 0)
                return false;
        }
        // An unknown name skips the loop and gives false, so a false result alone does not prove
        // that the item exists.
        return item != nullptr;
    }

    // Members are built in this order and destroyed in reverse: the scheduler exists before the
    // model that takes it, and the view goes before the model its bindings read.
    ManualScheduler scheduler {Date(800000000)};
    RideWorldLoadingModel loading {scheduler};
    RideView view;
};

TEST_F(RideWorldLoadingViewTest, TheCoverIsBlackAtOnceAndShowsItsTextAfterTheDelay)
{
    load({640, 360});
    EXPECT_EQ(view.grab().pixelColor(10, 10), QColor(Qt::black));
    EXPECT_FALSE(shows("worldLoadingProgress"));
    scheduler.advance(0.3);
    view.settle();
    EXPECT_TRUE(shows("worldLoadingProgress"));
    EXPECT_TRUE(shows("worldLoadingText"));
    view.keepPicture(QStringLiteral("world-loading"));

    // Clicks reach what lies below.
    view.click(view.find("rideWorldLoading"));
    EXPECT_EQ(view.find("below")->property("clicks").toInt(), 1);
}

TEST_F(RideWorldLoadingViewTest, AfterASecondTheCoverSaysWhatItWaitsFor)
{
    load({640, 360});
    scheduler.advance(0.3);
    view.settle();
    EXPECT_FALSE(shows("worldLoadingStage"));
    // Time adds up over the advances: 0.3 + 0.7 makes the full second.
    scheduler.advance(0.7);
    view.settle();
    ASSERT_TRUE(shows("worldLoadingStage"));
    EXPECT_EQ(view.find("worldLoadingStage")->property("text").toString(), QStringLiteral("Reading the course (1 of 3)"));
    loading.setStage(RideWorldLoadingModel::Stage::world);
    view.settle();
    EXPECT_EQ(view.find("worldLoadingStage")->property("text").toString(),
              QStringLiteral("Building the ground and the roads (2 of 3)"));
    view.keepPicture(QStringLiteral("world-loading-stage"));
}

TEST_F(RideWorldLoadingViewTest, ASmallCoverShowsOnlyTheSpinner)
{
    load({319, 240});
    scheduler.advance(0.3);
    view.settle();
    EXPECT_TRUE(shows("worldLoadingSpinner"));
    EXPECT_FALSE(shows("worldLoadingText"));
    // Now at 1.3 s, past the second at which the larger cover names its stage.
    scheduler.advance(1);
    view.settle();
    EXPECT_FALSE(shows("worldLoadingStage"));
}

} // namespace
} // namespace tarvik::testing
