// The ride display's presets, its keyboard and pointer, its cards' menus and focus, the cover's stills,
// the course and climb widgets of a hill ride and an event ride's pen.

#include "Controller/DesktopControllerNavigator.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"
#include "ManualAnimationClock.h"
#include "RideHUDViewFixture.h"

#include <set>

namespace tarvik::testing {
namespace {

TEST_F(RideHUDView, PresetsRideTheirWattsAndTheDisplayIsGrabbedInBothAppearances)
{
    Workout workout;
    workout.name = "Power target";
    workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
    const Route route = straightRoute();
    settings->write("ride.view", "map");
    open(workout, 250, route);
    ASSERT_TRUE(root);
    ride(12);
    QQuickItem* follow = view.find("followMap");
    ASSERT_TRUE(follow);
    EXPECT_TRUE(follow->property("hasMap").toBool());
    EXPECT_EQ(view.find("ride.map2D")->property("mapStyle").toString(), "map");
    // The map glides on the stage's distance tween: at the ride's moment it stands on the
    // rider's distance, with the course point under the fixed rider marker.
    follow->setProperty("frameTime", scheduler.now().secondsSinceReferenceDate() + 2);
    const double at = controller->state()->route->distanceMeters;
    double shown = 0;
    QMetaObject::invokeMethod(follow, "shownDistance", Q_RETURN_ARG(double, shown),
                              Q_ARG(double, scheduler.now().secondsSinceReferenceDate() + 2));
    EXPECT_NEAR(shown, at, 0.5);
    QPointF marker;
    QMetaObject::invokeMethod(follow, "pointAt", Q_RETURN_ARG(QPointF, marker), Q_ARG(double, at),
                              Q_ARG(double, scheduler.now().secondsSinceReferenceDate() + 2));
    const QPointF centre = view.find("followMapRider")->mapToItem(follow, QPointF(30, 30));
    EXPECT_NEAR(marker.x(), centre.x(), 2);
    EXPECT_NEAR(marker.y(), centre.y(), 2);
    ASSERT_TRUE(view.find("ride.powerPresets")->isVisible());
    const auto rows = KitView::items(view.find("ride.powerPresets"), "presetRow");
    ASSERT_EQ(rows.size(), 5);
    EXPECT_FALSE(view.find("ride.powerPresets")->isEnabled()) << "faded out with the controls";
    view.move(rows[1], {150, 26});
    EXPECT_TRUE(view.find("ride.powerPresets")->isEnabled());
    view.click(rows[1]);
    ride(1);
    EXPECT_EQ(controller->state()->targetWatts, 165);
    EXPECT_EQ(numeral(view.find("ride.levelText")), "165 W");
    view.move(root, {640, 500});
    view.keepPicture(QStringLiteral("ride-hud-map-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    hud->setSystemDark(true);
    view.settle();
    EXPECT_TRUE(follow->property("dark").toBool()) << "the map follows the world look in the dark";
    view.keepPicture(QStringLiteral("ride-hud-map-dark"));
    view.key(Qt::Key_Space);
    view.keepPicture(QStringLiteral("ride-hud-paused-dark"));
}

// The window hovers the display again at every frame in which something moved, with the pointer
// where it was: that is no activity of the rider's, and the controls fade on time.
TEST_F(RideHUDView, APointerRestingOverTheDisplayLetsTheControlsFade)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    view.move(root, {600, 400});
    ASSERT_TRUE(hud->controlsShown());
    // Ten seconds of drawn frames, the pointer still.
    for (int frame = 0; frame < 100; ++frame) {
        scheduler.advance(0.1);
        hud->frame();
        view.settle();
    }
    EXPECT_FALSE(hud->controlsShown());
    EXPECT_EQ(view.find("ride.controls")->opacity(), 0);
    // A move is activity again.
    view.move(root, {601, 400});
    EXPECT_TRUE(hud->controlsShown());
}

TEST_F(RideHUDView, EveryControlIsReachedAndUsedWithTheKeyboard)
{
    startRide();
    ASSERT_TRUE(root);
    view.window()->requestActivate();
    ride(9);
    ASSERT_FALSE(hud->controlsShown());

    // Tab brings the hidden controls back and steps onto the first of the display's controls.
    view.key(Qt::Key_Tab);
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_TRUE(hud->keyboardNavigation());
    EXPECT_EQ(focused(), "cardMenuArea") << "the card row comes first";
    const QStringList passed = tabTo("ride.pause");
    ASSERT_EQ(focused(), "ride.pause") << passed.join(", ").toStdString();
    for (const char* control : {"ride.erg", "ride.minus", "ride.plus"})
        EXPECT_TRUE(passed.contains(control)) << control << ": " << passed.join(", ").toStdString();
    QQuickItem* pause = view.find("ride.pause");
    EXPECT_TRUE(KitView::items(pause, "focusRing").value(0)->isVisible()) << "the focus shows";
    // While the keyboard is on a control the controls stay up.
    ride(12);
    EXPECT_TRUE(hud->controlsShown());
    view.keepPicture(QStringLiteral("ride-hud-keyboard-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    hud->setSystemDark(true);
    view.settle();
    view.keepPicture(QStringLiteral("ride-hud-keyboard-dark"));

    // Space acts on the focused control; the display's own keys still work beside it.
    view.key(Qt::Key_Space);
    EXPECT_TRUE(controller->state()->isPaused);
    view.key(Qt::Key_Space);
    EXPECT_FALSE(controller->state()->isPaused);
    type('+');
    EXPECT_EQ(numeral(view.find("ride.levelText")), "102%");

    // Skip, the view panel and its options, and the way back to the library.
    const QStringList rest = tabTo("ride.skip");
    ASSERT_EQ(focused(), "ride.skip") << rest.join(", ").toStdString();
    view.key(Qt::Key_Space);
    ride(1);
    ASSERT_TRUE(controller->state()->targetWatts);
    EXPECT_GT(*controller->state()->targetWatts, 150) << "skipped into the 80 % block";
    tabTo("ride.view");
    view.key(Qt::Key_Space);
    ASSERT_TRUE(hud->viewPanelOpen());
    tabTo("viewOption");
    ASSERT_EQ(focused(), "viewOption");
    view.key(Qt::Key_Space);
    EXPECT_FALSE(hud->viewPanelOpen()) << "a pick closes the panel";
    tabTo("ride.minimize");
    view.key(Qt::Key_Space);
    EXPECT_EQ(leaves, 1);

    // The ERG pill.
    tabTo("ride.erg");
    ASSERT_EQ(focused(), "ride.erg");
    EXPECT_TRUE(KitView::items(view.find("ride.erg"), "rideFocusRing").value(0)->isVisible());
    view.key(Qt::Key_Space);
    EXPECT_FALSE(controller->state()->ergEnabled);
    view.key(Qt::Key_Return);
    EXPECT_TRUE(controller->state()->ergEnabled);

    // A card's menu opens with the menu key and is walked with the arrows.
    tabTo("cardMenuArea");
    ASSERT_EQ(focused(), "cardMenuArea");
    QQuickItem* area = view.window()->activeFocusItem();
    view.key(Qt::Key_Menu);
    auto* menu = area->property("menu").value<QObject*>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("visible").toBool());
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(menu->property("visible").toBool());
}

// With motion on: a gear rolls its digits into place while an ERG intensity is swapped at once;
// the view panel grows from its bottom edge as it fades in, goes the same way, and closes at
// once after a pick; a workout cue comes down from the top edge as it fades in and leaves upwards.
TEST_F(RideHUDView, TheLevelRollsThePanelGrowsFromItsEdgeAndTheCueLeavesUpwards)
{
    view.appearance().setReduceMotion(false);
    ManualAnimationClock frames;
    Workout workout;
    workout.name = "With a cue";
    workout.blocks = {WorkoutBlock::steady(60, 0.5, std::nullopt, {WorkoutCue {8, "Spin up"}}), WorkoutBlock::steady(60, 0.8)};
    open(workout, 250, std::nullopt);
    ASSERT_TRUE(root);
    view.window()->requestActivate();
    const auto settled = [&] {
        view.settle();
        frames.step(1500);
        view.settle();
    };
    const auto rolling = [&](QQuickItem* numeral) {
        QQuickItem* previous = KitView::items(numeral, "numeralPrevious").value(0);
        return previous && previous->isVisible();
    };

    // The workout's cue comes down from the top edge as it fades in, and leaves the same way.
    ride(7.5);
    settled();
    ride(1);
    QQuickItem* notice = view.find("ride.notice");
    QQuickItem* content = view.find("noticeContent");
    ASSERT_TRUE(notice && content);
    ASSERT_EQ(hud->notice().kind, "cue");
    frames.step(48);
    view.settle();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(text("noticeCue"), "Spin up");
    EXPECT_GT(content->opacity(), 0);
    EXPECT_LT(content->opacity(), 1);
    EXPECT_LT(content->y(), 0) << "coming down from the top edge";
    settled();
    EXPECT_DOUBLE_EQ(content->opacity(), 1);
    EXPECT_DOUBLE_EQ(content->y(), 0);
    view.keepPicture(QStringLiteral("ride-hud-cue"));
    ride(6);
    ASSERT_EQ(hud->notice().kind, "");
    frames.step(48);
    view.settle();
    EXPECT_TRUE(notice->isVisible()) << "still leaving";
    EXPECT_EQ(text("noticeCue"), "Spin up");
    EXPECT_LT(content->opacity(), 1);
    EXPECT_LT(content->y(), 0) << "moving up to the top edge";
    settled();
    EXPECT_FALSE(notice->isVisible());

    // ERG intensity: swapped at once.
    QQuickItem* level = view.find("ride.levelText");
    ASSERT_TRUE(level);
    view.move(root, {640, 500});
    type('+');
    EXPECT_EQ(numeral(level), "102%");
    frames.step(32);
    view.settle();
    EXPECT_FALSE(rolling(level));
    settled();
    // A gear: rolls.
    hud->toggleErg();
    settled();
    const QString gear = numeral(level);
    type('+');
    ASSERT_NE(numeral(level), gear);
    frames.step(32);
    view.settle();
    EXPECT_TRUE(rolling(level)) << "the old gear rolls out";
    settled();
    EXPECT_FALSE(rolling(level));

    // The view panel.
    QQuickItem* panel = view.find("ride.viewPanel");
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->property("controllerLayer").toInt(), 5) << "the controller stays inside it";
    hud->toggleViewPanel();
    view.settle();
    frames.step(48);
    view.settle();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_GT(panel->opacity(), 0);
    EXPECT_LT(panel->opacity(), 1);
    EXPECT_GT(panel->scale(), 0.96);
    EXPECT_LT(panel->scale(), 1);
    const double growingBottom = panel->mapToScene({0, panel->height()}).y();
    settled();
    EXPECT_DOUBLE_EQ(panel->opacity(), 1);
    EXPECT_DOUBLE_EQ(panel->scale(), 1);
    EXPECT_NEAR(panel->mapToScene({0, panel->height()}).y(), growingBottom, 0.5) << "it grows from its bottom edge";
    view.keepPicture(QStringLiteral("ride-hud-view-panel"));
    hud->toggleViewPanel();
    view.settle();
    frames.step(48);
    view.settle();
    EXPECT_TRUE(panel->isVisible()) << "fading out";
    EXPECT_LT(panel->scale(), 1);
    settled();
    EXPECT_FALSE(panel->isVisible());
    hud->toggleViewPanel();
    settled();
    ASSERT_TRUE(panel->isVisible());
    view.click(KitView::items(panel, "viewOption").value(0));
    EXPECT_FALSE(hud->viewPanelOpen());
    EXPECT_FALSE(panel->isVisible()) << "a pick closes the panel at once";
}

// With motion, the controls and the presets come back in 0.2 s and fade away in 0.35 s.
TEST_F(RideHUDView, TheControlsComeBackQuicklyAndFadeAwaySlowly)
{
    view.appearance().setReduceMotion(false);
    ManualAnimationClock frames;
    Workout workout;
    workout.name = "Power target";
    workout.blocks = {WorkoutBlock::steady(600, 0.72)};
    open(workout, 250, std::nullopt);
    ASSERT_TRUE(root);
    ride(3);
    const auto step = [&](int ms) {
        view.settle();
        frames.step(ms);
        view.settle();
    };
    QQuickItem* controls = view.find("ride.controls");
    QQuickItem* presets = view.find("ride.powerPresets");
    ASSERT_TRUE(controls && presets);
    view.move(root, {640, 300});
    step(1000);
    ASSERT_TRUE(hud->controlsShown());
    ASSERT_DOUBLE_EQ(controls->opacity(), 1);
    // Ten seconds, drawn second by second, with the pointer still.
    for (int second = 0; second < 10; ++second)
        ride(1);
    ASSERT_FALSE(hud->controlsShown());
    step(250);
    EXPECT_GT(controls->opacity(), 0) << "still fading away";
    EXPECT_GT(presets->opacity(), 0);
    step(150);
    EXPECT_DOUBLE_EQ(controls->opacity(), 0);
    EXPECT_DOUBLE_EQ(presets->opacity(), 0);
    view.move(root, {650, 300});
    ASSERT_TRUE(hud->controlsShown());
    step(210);
    EXPECT_DOUBLE_EQ(controls->opacity(), 1) << "back within 0.2 s";
    EXPECT_DOUBLE_EQ(presets->opacity(), 1);
}

// A rider on the bike reaches the ERG pill and the power presets with the controller's buttons;
// while the view panel is open the ring stays on its options.
TEST_F(RideHUDView, TheControllerReachesTheErgPillAndThePresetsAndStaysInTheOpenViewPanel)
{
    Workout workout;
    workout.name = "Power target";
    workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
    const Route route = straightRoute();
    settings->write("ride.view", "map");
    open(workout, 250, route);
    ASSERT_TRUE(root);
    ride(3);
    ASSERT_FALSE(KitView::items(root, "presetRow").isEmpty());
    view.move(root, {640, 300});
    ASSERT_TRUE(hud->controlsShown());
    auto navigatorClock = std::make_shared<ManualScheduler>();
    QQuickWindow* window = view.window();
    DesktopControllerNavigator navigator(navigatorClock, [window] { return window; });
    const auto focused = [&] {
        for (QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator); item; item = item->parentItem())
            if (!item->objectName().isEmpty() && item->objectName() != "deskButtonControl")
                return item->objectName().toStdString();
        return std::string("none");
    };
    const auto walk = [&](std::initializer_list<ControllerNavigation> buttons, int times) {
        std::set<std::string> seen;
        for (ControllerNavigation button : buttons)
            for (int i = 0; i < times; ++i) {
                navigator.receive(button);
                navigatorClock->runDue();
                navigatorClock->advance(0.05);
                view.settle();
                seen.insert(focused());
            }
        return seen;
    };
    using N = ControllerNavigation;
    const std::set<std::string> seen = walk({N::down, N::left, N::down, N::right, N::right, N::up, N::left, N::left, N::down}, 6);
    EXPECT_TRUE(seen.count("presetRow")) << "a preset row is reached";
    EXPECT_TRUE(seen.count("ride.erg")) << "the ERG pill is reached";

    hud->toggleViewPanel();
    view.settle();
    ASSERT_TRUE(view.find("ride.viewPanel")->isVisible());
    const std::set<std::string> inPanel = walk({N::up, N::down, N::left, N::right, N::down}, 5);
    EXPECT_EQ(inPanel, std::set<std::string> {"viewOption"}) << "only the panel's options";
}

// Keys that something else of the window took (a cover over the ride that kept them) come back
// to the display at a click on the world: Space pauses again.
TEST_F(RideHUDView, AClickOnTheWorldGivesTheKeysBackToTheDisplay)
{
    startRide();
    ASSERT_TRUE(root);
    view.window()->requestActivate();
    ride(2);
    view.key(Qt::Key_Space);
    ASSERT_TRUE(controller->state()->isPaused);
    view.key(Qt::Key_Space);
    ASSERT_FALSE(controller->state()->isPaused);

    QQuickItem* outside = new QQuickItem(view.window()->contentItem());
    outside->forceActiveFocus();
    view.settle();
    view.key(Qt::Key_Space);
    ASSERT_FALSE(controller->state()->isPaused) << "the keys are elsewhere";

    QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, QPoint(640, 260));
    view.settle();
    view.key(Qt::Key_Space);
    EXPECT_TRUE(controller->state()->isPaused) << "after a click on the world";
    delete outside;
}

// A card clips what it draws to its rounded box: its focus ring stands inside it, so the whole ring
// shows along the card's edges and not only where its corners dip into the box.
TEST_F(RideHUDView, ACardsFocusRingShowsAlongItsWholeEdge)
{
    startRide();
    ASSERT_TRUE(root);
    view.window()->requestActivate();
    ride(2);
    view.key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "cardMenuArea");
    QQuickItem* area = view.window()->activeFocusItem();
    QQuickItem* ring = KitView::items(area, "rideFocusRing").value(0);
    ASSERT_TRUE(ring && ring->isVisible());
    const QColor sun = QQmlProperty::read(ring, "border.color").value<QColor>();
    view.keepPicture(QStringLiteral("ride-hud-card-focus"));
    // The middle of each straight side, within the ring's 2-point border.
    for (const QPointF at : {QPointF(ring->width() / 2, 1), QPointF(ring->width() / 2, ring->height() - 1),
                             QPointF(1, ring->height() / 2), QPointF(ring->width() - 1, ring->height() / 2)})
        EXPECT_TRUE(sameColor(view.pixel(ring, at), sun, 40)) << at.x() << ", " << at.y();
}

TEST_F(RideHUDView, ACardsMenuSwapsItsMetricAndTheRowRedraws)
{
    startRide();
    ASSERT_TRUE(root);
    ride(4);
    view.move(root, {640, 100});
    QQuickItem* cadence = view.find("ride.card.cadence");
    ASSERT_TRUE(cadence);
    const auto areas = KitView::items(cadence, "cardMenuArea");
    ASSERT_EQ(areas.size(), 1);
    QMetaObject::invokeMethod(areas.first(), "open", Q_ARG(QVariant, 20), Q_ARG(QVariant, 20));
    view.settle();
    auto* menu = areas.first()->property("menu").value<QObject*>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->property("visible").toBool());
    EXPECT_EQ(menu->property("count").toInt(), 3) << "Show Instead, a separator, Reset Cards";
    // Each metric under "Show Instead" leads with its own symbol, drawn as itself.
    QStringList symbols;
    for (auto* icon : menu->findChildren<QQuickItem*>(QStringLiteral("menuItemSymbol"))) {
        if (icon->property("symbol").toString().isEmpty())
            continue;
        EXPECT_TRUE(icon->property("known").toBool()) << icon->property("symbol").toString().toStdString();
        symbols << icon->property("symbol").toString();
    }
    EXPECT_EQ(symbols.size(), 7) << symbols.join(' ').toStdString();
    EXPECT_TRUE(symbols.contains("flame.fill")) << "Energy";
    EXPECT_TRUE(symbols.contains("heart.fill"));
    const QVariant energy = QVariantList {0, 8}; // under "Show Instead": Power, then Energy last
    QMetaObject::invokeMethod(menu, "chosen", Q_ARG(QVariant, energy));
    view.settle();
    EXPECT_EQ(settings->read("ride.hud.cards"), "heartRate|energy");
    EXPECT_TRUE(view.find("ride.card.energy"));
    EXPECT_FALSE(view.find("ride.card.cadence"));
}

TEST(CoverStill, EachSceneHasADayAndADuskStillAndAnUnknownSceneNone)
{
    EXPECT_EQ(CoverStill().url("bled", true), "qrc:/tarvik/stills/ride-loading-bled-dark.jpg");
    EXPECT_EQ(CoverStill().url("bled", false), "qrc:/tarvik/stills/ride-loading-bled-day.jpg");
    EXPECT_EQ(CoverStill().url("nowhere", false), "");
    EXPECT_FALSE(QImage(CoverStill::resource("ride-loading-bled-dark")).isNull()) << "the picture decodes";
}

// A 3 km course with a 900 m climb at 10 % from 300 m on: a fourth-category climb.
Route hillCourse()
{
    Route r;
    r.id = "velmora-hill";
    r.name = "Hill";
    r.lengthMeters = 3000;
    r.spacingMeters = 10;
    for (int i = 0; i <= 300; ++i) {
        const double d = i * 10.0;
        const double ele = d < 300 ? 0 : d < 1200 ? (d - 300) * 0.1
                                                  : 90;
        const double grade = d >= 300 && d < 1200 ? 0.1 : 0;
        // The road bends north after 1.5 km, so the map is more than a line.
        const double lat = 46.0 + std::max(d - 1500, 0.0) / 110540;
        const double lon = 14.0 + std::min(d, 1500.0) / 77000;
        r.points.push_back({d, lat, lon, ele, grade});
    }
    return r;
}

TEST_F(RideHUDView, TheIntervalListCourseCardAndClimbWidgetsFollowAHillRide)
{
    Workout workout;
    workout.name = "Hill intervals";
    for (int i = 0; i < 4; ++i) {
        workout.blocks.push_back(WorkoutBlock::steady(90, 0.95, 90));
        workout.blocks.push_back(WorkoutBlock::steady(60, 0.55));
    }
    const Route route = hillCourse();
    settings->write("ride.view", "map");
    open(workout, 400, route);
    ASSERT_TRUE(root);
    ride(4);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();

    // The interval list: the workout, step 1 of 8, the current step and four rows with "+3 more".
    ASSERT_TRUE(shows("ride.intervalCard"));
    EXPECT_EQ(text("stepsTitle"), "Hill intervals");
    EXPECT_EQ(view.find("stepsFraction")->property("value").toString(), "1");
    EXPECT_EQ(view.find("stepsFraction")->property("total").toString(), "8");
    EXPECT_EQ(numeral(view.find("stepsCurrentTarget")), QString::fromUtf8("380 W"));
    EXPECT_EQ(numeral(view.find("stepsCurrentCadence")), "90 rpm");
    EXPECT_EQ(numeral(view.find("stepsCurrentLength")), "1 m 30 s");
    EXPECT_EQ(KitView::items(view.find("ride.intervalCard"), "stepsRow").size(), 4);
    EXPECT_EQ(text("stepsMore"), "+3 more");
    EXPECT_EQ(numeral(view.find("stepsTimeLeft")),
              QString::fromStdString(rideClockTime(90 - controller->state()->elapsed)));

    // The course card: name, map, speed and distance of the ride.
    ASSERT_TRUE(shows("ride.routeCard"));
    EXPECT_TRUE(view.find("ride.routeMap")->property("hasMap").toBool());
    EXPECT_EQ(view.find("ride.routeMap")->property("maxMetersPerPoint").toDouble(), 20) << "near range over the map";
    const auto stats = KitView::items(view.find("ride.routeSpeed"), "routeStatValue");
    ASSERT_EQ(stats.size(), 1);
    EXPECT_EQ(numeral(stats.first()), hud->courseCard().speed);

    // Riding on: the climb ahead, on it, and the toast at its top.
    bool ahead = false, on = false, top = false;
    // Two seconds a look: each look draws the whole display, and every stage lasts longer.
    for (int s = 0; s < 200 && !top; ++s) {
        ride(2);
        if (!ahead && shows("ride.climbAhead") && hud->climbCard().stage == "ahead") {
            ahead = true;
            EXPECT_EQ(KitView::items(view.find("ride.climbAhead"), "climbDetail").size(), 4);
            EXPECT_TRUE(shows("climbHeader"));
            view.keepPicture(QStringLiteral("ride-hud-climb-ahead-light"));
        }
        if (!on && hud->climbCard().stage == "on" && controller->state()->route->lapDistanceMeters > 450) {
            on = true;
            ride(1);
            ASSERT_TRUE(shows("ride.climbOn"));
            EXPECT_FALSE(shows("climbDetails"));
            EXPECT_EQ(KitView::items(view.find("ride.climbOn"), "climbReading").size(), 3);
            view.keepPicture(QStringLiteral("ride-hud-climb-on-light"));
            view.appearance().setChoice(QStringLiteral("dark"));
            hud->setSystemDark(true);
            view.settle();
            view.keepPicture(QStringLiteral("ride-hud-climb-on-dark"));
        }
        if (on && shows("ride.climbTop")) {
            top = true;
            EXPECT_TRUE(text("climbTopHeading").endsWith(QString::fromUtf8(" \u00b7 TOP")));
            EXPECT_FALSE(KitView::items(view.find("ride.climbTop"), "climbTopReading").isEmpty());
            view.keepPicture(QStringLiteral("ride-hud-climb-top-dark"));
        }
    }
    EXPECT_TRUE(ahead);
    EXPECT_TRUE(on);
    EXPECT_TRUE(top);
}

// Past the top the climb panel shrinks away still showing the climb just ridden, not the empty
// card that follows it; the toast at the top leaves with that climb's numbers too.
TEST_F(RideHUDView, TheClimbPanelAndTheTopToastFadeOutWithTheClimbJustPassed)
{
    Workout workout;
    workout.name = "Hill ride";
    workout.blocks.push_back(WorkoutBlock::steady(1200, 0.95));
    settings->write("ride.view", "map");
    open(workout, 400, hillCourse());
    ASSERT_TRUE(root);
    QString title;
    bool passed = false;
    for (int s = 0; s < 200 && !passed; ++s) {
        ride(2);
        if (hud->climbCard().present && hud->climbCard().stage == "on")
            title = hud->climbCard().title;
        passed = !title.isEmpty() && !hud->climbCard().present;
    }
    ASSERT_TRUE(passed);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(text("climbTitle").toStdString(), title.toStdString());

    // The toast at the top fades away the same way, still showing that climb's time and
    // readings, not an empty pill.
    for (int s = 0; s < 100 && !hud->climbTop().present; ++s)
        ride(0.5);
    ASSERT_TRUE(hud->climbTop().present);
    const QString heading = hud->climbTop().heading;
    const QString time = hud->climbTop().time;
    for (int s = 0; s < 100 && hud->climbTop().present; ++s)
        ride(0.5);
    ASSERT_FALSE(hud->climbTop().present);
    EXPECT_EQ(text("climbTopHeading").toStdString(), heading.toStdString());
    EXPECT_EQ(text("climbTopTime").toStdString(), time.toStdString());
    EXPECT_FALSE(KitView::items(view.find("ride.climbTop"), "climbTopReading").isEmpty());
    ride(1);
    EXPECT_FALSE(shows("ride.climbTop"));
}

// A workout together joined in its pen: the pen over the display, the world camera on the start's
// overview in the call-up and back, then the group panel; skipping steps is barred meanwhile.
TEST_F(RideHUDView, AnEventRideShowsItsPenAndPanelOverTheDisplayAndTurnsTheCamera)
{
    eventRide = std::make_unique<DeskEventRide>(std::shared_ptr<const Clock>(std::shared_ptr<void>(), &scheduler.clock()));
    eventRide->connect(controller.get(), nullptr, {});
    DeskEvent e;
    e.id = "harbour-1";
    e.title = "Harbour Sweet Spot";
    e.kind = DeskEvent::Kind::workoutTogether;
    e.startsAt = scheduler.now().addingSeconds(60);
    e.minutes = 30;
    e.isGoing = true;
    startRide();
    ASSERT_TRUE(root);
    eventRide->enter(e);
    ride(2);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    EXPECT_TRUE(shows("penBanner"));
    EXPECT_EQ(text("penBannerClock"), "0:28");
    EXPECT_FALSE(shows("eventPanel"));
    EXPECT_FALSE(controller->canSkip()) << "everyone stays on the same step";
    EXPECT_FALSE(hud->canSkip());
    view.keepPicture(QStringLiteral("ride-hud-event-pen"));

    ride(31); // 27 s to go
    EXPECT_EQ(stage->camera(), VelmoraWorldCamera::overview);
    EXPECT_TRUE(shows("penCallUp"));
    ride(3); // 24 s to go
    EXPECT_EQ(stage->camera(), VelmoraWorldCamera::chase);

    ride(34); // 10 s in
    ASSERT_TRUE(shows("eventPanel"));
    EXPECT_EQ(text("eventPanelEyebrow"), QString::fromUtf8("Workout together · Kept together"));
    EXPECT_EQ(text("eventPanelClock"), "29:50");
    EXPECT_EQ(text("eventPanelStatusLabel"), "In the group");
    EXPECT_EQ(text("eventPanelStatusValue"), "0 of 0") << "alone in the world";
    EXPECT_FALSE(shows("eventPanelCheck"));
    view.keepPicture(QStringLiteral("ride-hud-event-panel"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("ride-hud-event-panel-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
}

} // namespace
} // namespace tarvik::testing
