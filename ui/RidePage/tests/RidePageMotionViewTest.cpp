// The ride page's motion on virtual time, frame by frame: the inspector sliding in from the
// trailing edge and out to it, the pinned profile fading out as it leaves, the bar's compact
// title fading out, and all of it at once under reduce motion.

#include "Testing/TimedViewTest.h"

#include "ride/page/qt/RidePageHost.h"
#include "ride/page/qt/tests/RidePageFixture.h"

#include <QQmlContext>

namespace tarvik::testing {
namespace {

class RidePageMotion : public TimedViewTest {
protected:
    void SetUp() override
    {
        TimedViewTest::SetUp();
        folder.store("threshold", ride_page_fixture::recorded("threshold-5x5.csv", Date::fromUnix(1'700'000'000)));
        RidePageHost::Services services;
        services.history = folder.history;
        services.settings = settings;
        services.powerZones = TrainingZoneSet::power(280, Date(0));
        services.heartRateZones = TrainingZoneSet::heartRate(190, Date(0));
        services.beta = true;
        host = std::make_unique<RidePageHost>(services);
        ASSERT_TRUE(host->open("threshold"));
        engine.rootContext()->setContextProperty("pageHost", host.get());
        // A beat that never stops keeps the animation driver running, so every animation the page
        // starts counts from the virtual frame it starts on.
        ASSERT_TRUE(load("import QtQuick\nimport Tarvik.RidePage\n",
                         "Item {\n"
                         "  DeskRidePageView { anchors.fill: parent; host: pageHost }\n"
                         "  Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }\n"
                         "}"));
        run(0.1);
    }
    void TearDown() override
    {
        delete view;
        view = nullptr;
        TimedViewTest::TearDown();
    }
    QQuickItem* inspector() const { return find("ride.inspector"); }
    QQuickItem* pinned() const { return find("ride.pinnedProfile"); }
    void scrollTo(double contentY)
    {
        find("ride.pageScroll")->setProperty("contentY", contentY);
        run(0.05);
    }
    // The page scrolled to its end, well past its profile widget.
    void scrollToEnd()
    {
        auto* scroll = find("ride.pageScroll");
        scrollTo(scroll->property("contentHeight").toDouble() - scroll->height());
    }

    ride_page_fixture::HistoryFolder folder;
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::unique_ptr<RidePageHost> host;
};

TEST_F(RidePageMotion, TheInspectorSlidesInFromTheTrailingEdgeAndOutToIt)
{
    const double edge = window.width();
    ASSERT_FALSE(inspector()->isVisible());
    host->startEditing(false);
    run(0.05);
    ASSERT_TRUE(inspector()->isVisible());
    const double width = inspector()->width();
    const double early = inspector()->x();
    EXPECT_GT(early, edge - width + 20) << "it is still coming in";
    EXPECT_LT(early, edge);
    // The page beside it narrows as it comes.
    EXPECT_NEAR(find("ride.pageBar")->width(), early, 1);
    run(0.6);
    EXPECT_DOUBLE_EQ(inspector()->x(), edge - width);
    grab("ride-inspector-in");

    host->cancelEditing();
    run(0.05);
    EXPECT_TRUE(inspector()->isVisible()) << "it leaves by sliding out";
    EXPECT_GT(inspector()->x(), edge - width);
    EXPECT_LT(inspector()->x(), edge - 5);
    run(0.6);
    EXPECT_FALSE(inspector()->isVisible());
    EXPECT_DOUBLE_EQ(find("ride.pageBar")->width(), edge);
}

TEST_F(RidePageMotion, ThePinnedProfileFadesOutAsItLeaves)
{
    scrollToEnd();
    run(0.6);
    ASSERT_TRUE(pinned() && pinned()->isVisible());
    EXPECT_DOUBLE_EQ(pinned()->opacity(), 1.0);

    scrollTo(0);
    ASSERT_TRUE(pinned()) << "it stays while it fades";
    const double fading = pinned()->opacity();
    EXPECT_LT(fading, 1.0);
    EXPECT_GT(fading, 0.0);
    run(0.6);
    EXPECT_TRUE(!pinned() || !pinned()->isVisible());
}

TEST_F(RidePageMotion, TheCompactTitleFadesOutAsTheBarReturnsToTheTop)
{
    QQuickItem* title = find("ride.compactTitle");
    scrollTo(600);
    run(0.5);
    ASSERT_TRUE(title->isVisible());
    EXPECT_DOUBLE_EQ(title->opacity(), 1.0);
    find("ride.pageScroll")->setProperty("contentY", 0);
    run(0.032);
    EXPECT_TRUE(title->isVisible()) << "still fading";
    EXPECT_LT(title->opacity(), 1.0);
    run(0.5);
    EXPECT_FALSE(title->isVisible());
}

TEST_F(RidePageMotion, UnderReduceMotionEverythingIsAtItsPlaceAtOnce)
{
    appearance->setReduceMotion(true);
    scrollToEnd();
    run(0.1);
    ASSERT_TRUE(pinned());
    EXPECT_DOUBLE_EQ(pinned()->opacity(), 1.0);
    scrollTo(0);
    EXPECT_TRUE(!pinned() || !pinned()->isVisible());
    host->startEditing(false);
    run(0.02);
    EXPECT_DOUBLE_EQ(inspector()->x(), window.width() - inspector()->width());
    host->cancelEditing();
    run(0.02);
    EXPECT_FALSE(inspector()->isVisible());
}

} // namespace
} // namespace tarvik::testing
