// The ride page's motion on virtual time, frame by frame: the widgets of an edited grid springing
// to their places, the inspector sliding in from the trailing edge and out to it, the pinned
// profile fading out as it leaves, the bar's compact title fading out, and all of it at once
// under reduce motion.

#include "DeskRideMapView.h"
#include "Testing/TimedViewTest.h"
#include "design/MotionCurve.h"

#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"
#include "ride/page/qt/tests/RidePageFixture.h"

#include <QQmlContext>

#include <cmath>
#include <functional>
#include <numbers>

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
        openPage();
    }
    void openPage()
    {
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
    // A grid cell by its widget's id.
    QQuickItem* cell(const QString& id) const
    {
        std::function<QQuickItem*(QQuickItem*)> look = [&](QQuickItem* at) -> QQuickItem* {
            for (auto* child : at->childItems()) {
                if (child->objectName() == "ride.cell." + id)
                    return child;
                if (auto* found = look(child))
                    return found;
            }
            return nullptr;
        };
        return look(view);
    }
    // The pinned profile on the page; one that has gone may wait for its deletion beside it.
    QQuickItem* pinned() const
    {
        QQuickItem* any = nullptr;
        for (auto* item : view->findChildren<QQuickItem*>(QStringLiteral("ride.pinnedProfile"))) {
            if (item->isVisible())
                return item;
            any = item;
        }
        return any;
    }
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

// Customising starts and ends on the editing spring (response 0.25 s, damping 0.85): the grid
// moves down and in to make room for its controls as one movement, and back.
TEST_F(RidePageMotion, TheGridMakesRoomForCustomisingOnTheEditingSpring)
{
    QQuickItem* grid = find("ride.grid");
    ASSERT_TRUE(grid);
    const double restY = grid->y();
    const SpringCurve spring(0.25, 0.85);
    struct Leg {
        const char* name;
        std::function<void()> act;
        bool in;
    };
    for (const Leg& leg : {Leg {"customising", [&] { host->startEditing(false); }, true},
                           Leg {"done", [&] { host->cancelEditing(); }, false}}) {
        SCOPED_TRACE(leg.name);
        leg.act();
        double at = 0;
        for (const double t : {0.048, 0.096, 0.16, 0.8}) {
            run(t - at);
            at = t;
            // The movement starts on the frame after the change: up to two frames behind.
            const double now = leg.in ? spring.value(t) : 1 - spring.value(t);
            const double before = leg.in ? spring.value(t - 0.032) : 1 - spring.value(t - 0.032);
            const double moved = (grid->y() - restY) / 18;
            EXPECT_GE(moved, std::min(now, before) - 0.02) << t << " s";
            EXPECT_LE(moved, std::max(now, before) + 0.02) << t << " s";
        }
    }
}

TEST_F(RidePageMotion, ThePinnedProfileFadesOutAsItLeaves)
{
    // The analysis page, whose profile stands near its top.
    host->select("analysis");
    run(0.1);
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

    // Out of view again: it comes back, whole once it has come in.
    scrollToEnd();
    run(0.6);
    ASSERT_TRUE(pinned() && pinned()->isVisible());
    EXPECT_DOUBLE_EQ(pinned()->opacity(), 1.0);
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

// Customising, a widget keeps its view through every edit and springs to its new place: the
// widgets after a removed one slide up, a moved one slides to where it was dropped, a resized one
// grows to its new width.
TEST_F(RidePageMotion, AnEditedGridsWidgetsKeepTheirViewsAndSpringToTheirPlaces)
{
    host->startEditing(false);
    run(0.6);
    QQuickItem* debrief = cell("debrief");
    QQuickItem* hero = cell("hero");
    ASSERT_TRUE(debrief && hero && cell("verdict"));
    const double debriefWas = debrief->y();

    // Removed: the debrief below it slides up to where the verdict stood.
    const double verdictAt = cell("verdict")->y();
    host->removeWidget("verdict");
    run(0.05);
    EXPECT_EQ(cell("debrief"), debrief) << "the same view";
    EXPECT_EQ(cell("verdict"), nullptr);
    const double sliding = debrief->y();
    EXPECT_LT(sliding, debriefWas - 1);
    EXPECT_GT(sliding, verdictAt + 1) << "on its way";
    run(0.6);
    EXPECT_DOUBLE_EQ(debrief->y(), verdictAt);

    // Dropped at the end of the page: the hero keeps its view and springs down to the last row.
    const double heroWas = hero->y();
    host->drop("hero", "");
    run(0.05);
    EXPECT_EQ(cell("hero"), hero);
    const double heroSliding = hero->y();
    EXPECT_GT(heroSliding, heroWas + 1);
    run(0.6);
    EXPECT_GT(hero->y(), heroSliding + 1) << "it went on to its place";
    EXPECT_DOUBLE_EQ(debrief->y(), heroWas) << "the debrief took the top row";

    // Resized: a medium widget grows to the full width on the cell spring.
    QQuickItem* byInterval = cell("heartRateByInterval");
    ASSERT_TRUE(byInterval);
    const double narrow = byInterval->width();
    host->resizeWidget("heartRateByInterval", "large");
    run(0.05);
    EXPECT_EQ(cell("heartRateByInterval"), byInterval);
    EXPECT_GT(byInterval->width(), narrow + 1);
    EXPECT_LT(byInterval->width(), find("ride.grid")->width() - 1) << "still growing";
    run(0.6);
    EXPECT_DOUBLE_EQ(byInterval->width(), find("ride.grid")->width());

    // A widget dragged in from the gallery before the debrief: the debrief makes room, sliding.
    const double debriefAt = debrief->y();
    ASSERT_TRUE(host->drop("new:powerCurve", "debrief"));
    run(0.05);
    ASSERT_TRUE(cell("powerCurve"));
    EXPECT_EQ(cell("debrief"), debrief);
    const double making = debrief->y();
    EXPECT_GT(making, debriefAt + 1);
    run(0.6);
    EXPECT_GT(debrief->y(), making + 1);
    grab("ride-grid-edited");
}

// Browsing another tab lays the widgets out at once: nothing slides.
TEST_F(RidePageMotion, TheMapFliesToANewSelectionOnACriticallyDampedSpring)
{
    // The ride round a loop of about 3 km, so the analysis page shows its map.
    auto ride = host->ctx()->ride;
    auto& rows = ride.records.edit();
    const std::size_t n = rows.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        rows[i].route = RouteSample {static_cast<double>(i), 100, 0, 47.37 + 0.005 * std::sin(a), 8.54 + 0.007 * std::cos(a)};
    }
    host->show(ride);
    host->select("analysis");
    delete view;
    view = nullptr;
    openPage();
    run(0.3);
    // The map made by a widget of the grid, found by its item tree.
    std::function<QQuickItem*(QQuickItem*)> look = [&](QQuickItem* at) -> QQuickItem* {
        for (auto* child : at->childItems()) {
            if (child->objectName() == "ride.trackMap" && child->isVisible())
                return child;
            if (auto* found = look(child))
                return found;
        }
        return nullptr;
    };
    QQuickItem* map = look(view);
    ASSERT_TRUE(map);
    const auto span = [map](const char* which) { return map->property(which).value<DeskRideMapView>().latitudeSpan; };
    const double from = span("camera");

    host->focus()->setSelection(RidePageSelection {RidePageSelection::Kind::range, {0, 120}, std::nullopt, std::nullopt});
    run(0.02);
    const double goal = span("goal");
    ASSERT_LT(goal, from * 0.8) << "a short stretch is framed closer";
    const auto travelled = [&] { return (from - span("camera")) / (from - goal); };
    // 1 − (1 + ωt)·e^(−ωt) with ω = 2π / 0.55 s: 90 to 94 % of the way after 0.35 to 0.4 s (the
    // flight starts on the frame after the change), still moving after 0.6 s, at rest on the goal
    // once settled.
    run(0.38);
    EXPECT_NEAR(travelled(), 0.925, 0.02);
    run(0.2);
    EXPECT_GT(travelled(), 0.98);
    EXPECT_LT(travelled(), 0.998) << "a spring of 0.55 s is still creeping in after 0.6 s";
    run(0.6);
    EXPECT_DOUBLE_EQ(span("camera"), goal);
}

TEST_F(RidePageMotion, ChangingTabLaysTheWidgetsOutInPlace)
{
    QQuickItem* hero = cell("hero");
    ASSERT_TRUE(hero);
    host->select("analysis");
    run(0.016);
    ASSERT_TRUE(cell("powerCurve"));
    const double y = cell("powerCurve")->y();
    run(0.6);
    EXPECT_DOUBLE_EQ(cell("powerCurve")->y(), y);
}

TEST_F(RidePageMotion, UnderReduceMotionEverythingIsAtItsPlaceAtOnce)
{
    appearance->setReduceMotion(true);
    host->startEditing(false);
    run(0.02);
    EXPECT_DOUBLE_EQ(inspector()->x(), window.width() - inspector()->width());
    QQuickItem* debrief = cell("debrief");
    ASSERT_TRUE(debrief && cell("verdict"));
    const double verdictAt = cell("verdict")->y();
    host->removeWidget("verdict");
    run(0.02);
    EXPECT_DOUBLE_EQ(debrief->y(), verdictAt) << "in its place at once";
    host->cancelEditing();
    run(0.02);
    EXPECT_FALSE(inspector()->isVisible());

    host->select("analysis");
    run(0.1);
    scrollToEnd();
    run(0.1);
    ASSERT_TRUE(pinned());
    EXPECT_DOUBLE_EQ(pinned()->opacity(), 1.0);
    scrollTo(0);
    EXPECT_TRUE(!pinned() || !pinned()->isVisible());
}

// A history row under the pointer: its fill and its chevron change together on the hover ease.
using HistoryRowMotion = TimedViewTest;

TEST_F(HistoryRowMotion, TheChevronWarmsWithTheRowsFillAsThePointerComes)
{
    ASSERT_TRUE(load("import QtQuick\nimport Tarvik.RidePage\n",
                     "Item {\n"
                     "  DeskRideRow {\n"
                     "    objectName: 'row'; width: 900\n"
                     "    rideID: 'r1'; name: 'Morning ride'; dateText: 'Tue 14 Nov'; badge: ''; badgeText: ''\n"
                     "    stats: []; spoken: 'Morning ride'; profile: null; hasProfile: false\n"
                     "  }\n"
                     "  Item { NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite } }\n"
                     "}"));
    run(0.1);
    QQuickItem* row = find("row");
    QQuickItem* chevron = find("historyRowChevron");
    ASSERT_TRUE(row && chevron);
    const QColor resting = chevron->property("color").value<QColor>();
    QTest::mouseMove(&window, row->mapToScene({450, 40}).toPoint());
    run(0.032);
    const QColor between = chevron->property("color").value<QColor>();
    EXPECT_NE(between, resting) << "it has begun to change";
    run(0.3);
    const QColor lit = chevron->property("color").value<QColor>();
    EXPECT_NE(between, lit) << "it was on its way";
    EXPECT_NE(lit, resting);
}

} // namespace
} // namespace tarvik::testing
