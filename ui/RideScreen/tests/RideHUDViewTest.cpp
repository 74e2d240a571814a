// The ride display over the stage, driven by a real ride: the demo trainer, the ride controller on
// virtual time and the ride screen's model, which makes the stage and the display and wires them. Checks what the rider sees and grabs
// pictures of the display over the map in both appearances.

#include "CoverStill.h"
#include "RideScreenFixture.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QTest>

#include <filesystem>

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

const char* hostBody = R"(Item {
    id: host
    width: 1280; height: 800
    property var prompt: null
    DesktopRideStage {
        anchors.fill: parent
        stage: rideStage
        hud: rideHud
        eventOverlay: rideEvent
    }
    DeskEndRideLayer {
        anchors.fill: parent
        prompt: host.prompt
        onPromptEdited: next => host.prompt = next
    }
})";

class RideHUDView : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("hud-view-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        store->write(DemoDeviceTrainerService::settingsKey, "true");
        trainer = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), store,
                                                             LocalRememberedDevicesRepository(store), scheduler,
                                                             [](double low, double high) { return (low + high) / 2; });
        trainer->connect(std::string(DemoDeviceTrainerService::demoTrainerID));
        ActiveRideController::Services services;
        services.trainer = trainer;
        services.recorder = std::make_shared<RideRecorder>(folder);
        services.history = std::make_shared<InMemoryRideHistory>();
        services.sessionStore = std::make_shared<RideSessionStore>(store);
        services.scheduler = &scheduler;
        controller = std::make_unique<ActiveRideController>(std::move(services));
    }
    void TearDown() override
    {
        view.engine().rootContext()->setContextProperty("rideHud", nullptr);
        view.engine().rootContext()->setContextProperty("rideStage", nullptr);
        view.engine().rootContext()->setContextProperty("rideEvent", nullptr);
        screen.reset();
    }

    // Starts the ride and opens the ride screen's model over it, which makes the stage and the
    // display; the end-ride prompt it raises shows in the host's end-ride layer.
    void open(const Workout& workout, int ftp, std::optional<Route> route)
    {
        controller->start(workout, ftp, false, std::move(route), std::nullopt, true);
        RideExecutionModel::Services services {trainer, LocalRememberedDevicesRepository(store), controller.get(), nullptr, settings, &scheduler, nullptr, {}, {}};
        services.eventRide = eventRide.get();
        screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, ftp, std::move(services));
        screen->onMinimize = [this] { ++leaves; };
        QObject::connect(screen.get(), &RideExecutionModel::endPromptChanged, [this] {
            if (root)
                root->setProperty("prompt", screen->endPromptValue());
        });
        hud = screen->hud();
        stage = screen->stage();
        ASSERT_TRUE(hud && stage);
        // The cover lifts once: the stage reveals the ride.
        QObject::connect(stage, &RideStageModel::coverChanged, [this] {
            if (wasCovered && !stage->covered())
                ++revealed;
            wasCovered = stage->covered();
        });
        wasCovered = stage->covered();
        view.engine().rootContext()->setContextProperty("rideHud", hud);
        view.engine().rootContext()->setContextProperty("rideStage", stage);
        view.engine().rootContext()->setContextProperty("rideEvent", screen->eventOverlay());
        root = view.loadRide(QString::fromLatin1(hostBody), {1280, 800});
        view.settle();
    }
    void startRide(const Route* route = nullptr)
    {
        Workout workout;
        workout.name = "Three blocks";
        workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8), WorkoutBlock::steady(60, 0.6)};
        open(workout, 250, route ? std::optional(*route) : std::nullopt);
    }
    void ride(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i)
            scheduler.advance(0.1);
        view.settle();
    }
    QString text(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }
    bool shows(const char* name) const
    {
        QQuickItem* item = view.find(name);
        return item && item->isVisible() && item->opacity() > 0;
    }
    QString numeral(QQuickItem* under) const
    {
        return under ? under->property("text").toString() : QStringLiteral("<missing>");
    }
    QQuickItem* card(const char* name) const { return view.find(name); }
    QString cardValue(const char* cardName) const
    {
        const auto values = KitView::items(card(cardName), "cardValue");
        return values.isEmpty() ? "<missing>" : values.first()->property("text").toString();
    }
    void click(const char* name)
    {
        QQuickItem* item = view.find(name);
        ASSERT_TRUE(item) << name;
        view.click(item);
    }
    // The named control that holds the keyboard focus: the focused item or its nearest named
    // ancestor (a kit button's focus sits on its inner control).
    QString focused() const
    {
        for (QQuickItem* item = view.window()->activeFocusItem(); item; item = item->parentItem()) {
            const QString name = item->objectName();
            if (!name.isEmpty() && name != "deskButtonControl")
                return name;
        }
        return {};
    }
    // Tabs until the control named `name` holds the focus (at most 40 steps); the names passed.
    QStringList tabTo(const QString& name)
    {
        QStringList passed;
        for (int i = 0; i < 40 && focused() != name; ++i) {
            view.key(Qt::Key_Tab);
            passed << focused();
        }
        return passed;
    }
    void type(char c)
    {
        QTest::keyClick(view.window(), c);
        view.settle();
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    // The home's event ride, when a test rides an event.
    std::unique_ptr<DeskEventRide> eventRide;
    std::unique_ptr<RideExecutionModel> screen;
    RideHUDModel* hud = nullptr;
    RideStageModel* stage = nullptr;
    bool wasCovered = true;
    RideView view;
    QQuickItem* root = nullptr;
    int leaves = 0;
    int revealed = 0;
};

TEST_F(RideHUDView, ADemoRideRunsUnderTheDisplayFromTheCoverToTheEndRidePrompt)
{
    startRide();
    ASSERT_TRUE(root);
    EXPECT_TRUE(view.warnings.isEmpty()) << view.warnings.join('\n').toStdString();
    EXPECT_TRUE(shows("ride.loading"));
    EXPECT_EQ(text("loadingWorkout"), "Three blocks");
    EXPECT_TRUE(text("loadingDetail").startsWith(QString::fromUtf8("3m \u00b7 "))) << text("loadingDetail").toStdString();
    EXPECT_TRUE(shows("loadingProgress"));
    ASSERT_TRUE(shows("loadingLockup")) << "the cover carries the product lockup";
    EXPECT_NEAR(view.find("loadingLockup")->property("markHeight").toDouble(), 0.085 * 1280, 1e-9);
    EXPECT_TRUE(shows("loadingStill")) << "the still of the cover's scene";
    EXPECT_EQ(view.find("loadingStill")->property("source").toString(),
              CoverStill().url(stage->scene(), stage->night()));
    view.keepPicture(QStringLiteral("ride-loading-cover"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    EXPECT_TRUE(view.find("loadingStill")->property("source").toString().endsWith("-dark.jpg"))
        << "the dusk still in the dark";
    view.keepPicture(QStringLiteral("ride-loading-cover-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    view.settle();
    EXPECT_FALSE(shows("ride.hudLayer"));
    QQuickItem* dusk = view.find("ride.dusk");
    ASSERT_TRUE(dusk) << "no course: the dusk landscape";
    EXPECT_TRUE(dusk->inherits("tarvik::DeskDuskLandscape")) << dusk->metaObject()->className();
    EXPECT_EQ(dusk->size(), QSizeF(1280, 800));
    EXPECT_DOUBLE_EQ(dusk->property("sunX").toDouble(), 0.8);
    EXPECT_TRUE(dusk->property("showRoad").toBool());
    ride(1.0);
    EXPECT_TRUE(stage->fading());
    ride(1.0);
    EXPECT_EQ(revealed, 1);
    EXPECT_FALSE(shows("ride.loading"));
    EXPECT_TRUE(view.find("loadingStill")->property("source").toString().isEmpty())
        << "the lifted cover lets its decoded still go";
    EXPECT_TRUE(view.find("ride.hudLayer")->isEnabled());

    ride(8);
    EXPECT_EQ(cardValue("ride.card.heartRate"), "—") << "no heart-rate monitor on the demo trainer alone";
    EXPECT_NE(cardValue("ride.powerCard"), "—") << "the power card shows the demo trainer's watts";
    EXPECT_EQ(KitView::items(view.find("ride.card.heartRate"), "cardUnit").first()->property("text").toString(),
              "no signal");
    EXPECT_EQ(numeral(view.find("ride.levelText")), "100%");
    // The clock glides with the stage's tween between the ride's seconds.
    EXPECT_EQ(numeral(view.find("ride.elapsedTime")),
              QString::fromStdString(rideClockTime(stage->motion().elapsed->value(scheduler.now()))));
    EXPECT_TRUE(numeral(view.find("ride.remainingTime")).startsWith(QString::fromUtf8("\u22122:")));
    // The landscape's ridges drift with the ride's progress.
    EXPECT_NEAR(dusk->property("drift").toDouble(), controller->state()->elapsed / controller->state()->total, 1e-9);

    // Pause and resume by key and by button.
    view.key(Qt::Key_Space);
    EXPECT_TRUE(controller->state()->isPaused);
    EXPECT_EQ(text("pauseTitle"), "PAUSED");
    EXPECT_EQ(text("pauseHint"), "Press space to resume");
    EXPECT_EQ(view.find("ride.pause")->property("icon").toString(), "play");
    click("ride.pause");
    EXPECT_FALSE(controller->state()->isPaused);
    EXPECT_EQ(view.find("ride.pause")->property("icon").toString(), "pause");

    // Shift by key and by button.
    type('+');
    EXPECT_EQ(numeral(view.find("ride.levelText")), "102%");
    click("ride.minus");
    EXPECT_EQ(numeral(view.find("ride.levelText")), "100%");

    // ERG off: the gear shows and plus shifts.
    click("ride.erg");
    EXPECT_FALSE(controller->state()->ergEnabled);
    EXPECT_TRUE(numeral(view.find("ride.levelText")).startsWith("G"));
    const int gear = controller->state()->gear;
    click("ride.plus");
    EXPECT_EQ(controller->state()->gear, gear + 1);
    click("ride.erg");
    EXPECT_TRUE(controller->state()->ergEnabled);

    // Skip into the 80 % block.
    click("ride.skip");
    ride(2);
    const auto fraction = KitView::items(view.find("ride.powerCard"), "cardUnit");
    EXPECT_EQ(hud->powerCard().secondary.toString(), "200");

    // End: the end-ride prompt opens over the ride.
    click("ride.end");
    EXPECT_TRUE(shows("endRideLayer"));
    EXPECT_EQ(text("endRideTitle"), "End ride?");
}

TEST_F(RideHUDView, TheControlsFadeAndComeBackWithThePointerAndAKeyMapsEveryAction)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    EXPECT_TRUE(shows("ride.controlsHint"));
    ride(5);
    EXPECT_FALSE(hud->controlsShown());
    EXPECT_EQ(view.find("ride.controls")->opacity(), 0);
    EXPECT_FALSE(view.find("ride.controls")->isEnabled()) << "faded controls take no clicks";
    view.move(root, {600, 400});
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_FALSE(shows("ride.controlsHint")) << "the hint shows until the first hide only";
    type('s');
    EXPECT_TRUE(hud->totalsPinned());
    type('x');
    EXPECT_TRUE(controller->state()->ergEnabled);
    view.key(Qt::Key_Escape);
    EXPECT_EQ(leaves, 1) << "escape leaves for the library while the ride goes on";
}

TEST_F(RideHUDView, TheControlsRowSitsInTheGlassGroupWhichShowsItUnchanged)
{
    startRide();
    ASSERT_TRUE(root);
    ride(2);
    QQuickItem* controls = view.find("ride.controls");
    QQuickItem* group = view.find("ride.controlsGroup");
    QQuickItem* pause = view.find("ride.pause");
    ASSERT_TRUE(controls && group && pause);
    bool inGroup = false;
    for (QQuickItem* up = pause->parentItem(); up && up != controls; up = up->parentItem())
        inGroup = inGroup || up == group;
    EXPECT_TRUE(inGroup) << "the row's buttons sit in the group";
    // No shared glass here: the group is exactly its row, at the row's place.
    QQuickItem* row = group->childItems().value(0);
    ASSERT_TRUE(row);
    EXPECT_EQ(group->childItems().size(), 1);
    EXPECT_DOUBLE_EQ(row->x(), 0);
    EXPECT_DOUBLE_EQ(row->y(), 0);
    EXPECT_DOUBLE_EQ(group->width(), row->width());
    EXPECT_DOUBLE_EQ(group->height(), row->height());
    EXPECT_DOUBLE_EQ(controls->implicitWidth(), row->width());
    EXPECT_NEAR(group->y() + group->height() / 2, controls->height() / 2, 0.5) << "centred in the controls' height";
    // A click reaches the buttons through the group.
    click("ride.pause");
    EXPECT_TRUE(controller->state()->isPaused);
}

TEST_F(RideHUDView, ViewPicksFromThePanelAndTheKeysStoreTheRidersChoices)
{
    Route route;
    route.id = "velmora-coast";
    route.lengthMeters = 5000;
    for (int i = 0; i <= 50; ++i)
        route.points.push_back({i * 100.0, 0.001 * i, 0, 0, 0});
    startRide(&route);
    ASSERT_TRUE(root);
    ride(3);
    QQuickItem* map = view.find("ride.map2D");
    ASSERT_TRUE(map) << "without a 3D world view the map stands in";
    EXPECT_EQ(map->size(), QSizeF(1280, 800));
    EXPECT_TRUE(view.find("followMap")->property("hasMap").toBool()) << "the map draws the ride's course";
    EXPECT_TRUE(view.find("followMapRider")->isVisible());
    EXPECT_EQ(map->property("routeID").toString(), "velmora-coast");
    EXPECT_DOUBLE_EQ(map->property("distance").toDouble(), controller->state()->route->distanceMeters);
    EXPECT_FALSE(view.find("ride.dusk"));
    EXPECT_EQ(view.find("ride.view")->property("icon").toString(), "box");
    click("ride.view");
    ASSERT_TRUE(shows("ride.viewPanel"));
    auto options = KitView::items(view.find("ride.viewPanel"), "viewOption");
    ASSERT_EQ(options.size(), 5); // 3D world, Map, Satellite; Day, Night
    view.click(options[2]);       // Satellite
    EXPECT_EQ(settings->read("ride.map.style"), "satellite");
    EXPECT_EQ(settings->read("ride.view"), "map");
    EXPECT_FALSE(shows("ride.viewPanel"));
    EXPECT_EQ(view.find("ride.view")->property("icon").toString(), "map");
    type('m');
    EXPECT_EQ(settings->read("ride.view"), "world");
    type('n');
    EXPECT_TRUE(settings->read("ride.world.look").has_value());
    // "c" cycles the world cameras: chase, side, diorama, overview and back.
    for (int expected : {1, 2, 3, 0}) {
        type('c');
        EXPECT_EQ(stage->cameraIndex(), expected);
    }
}

TEST_F(RideHUDView, TheControlsHintStandsClearOfTheOpenViewPanelsRows)
{
    Route route;
    route.id = "velmora-coast";
    route.lengthMeters = 5000;
    for (int i = 0; i <= 50; ++i)
        route.points.push_back({i * 100.0, 0.001 * i, 0, 0, 0});
    startRide(&route);
    ASSERT_TRUE(root);
    ride(2);
    ASSERT_TRUE(shows("ride.controlsHint"));
    click("ride.view");
    ASSERT_TRUE(shows("ride.viewPanel"));
    EXPECT_TRUE(shows("ride.controlsHint")) << "the open panel pins the controls, and the hint with them";
    const auto sceneRect = [](QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QQuickItem* hint = view.find("ride.controlsHint");
    QQuickItem* panel = view.find("ride.viewPanel");
    const auto options = KitView::items(panel, "viewOption");
    ASSERT_EQ(options.size(), 5); // 3D world, Map, Satellite; Day, Night
    // The Light row: its title and its Day and Night buttons.
    const QRectF lightRow = sceneRect(options[3]->parentItem());
    const QRectF hintRect = sceneRect(hint);
    EXPECT_FALSE(hintRect.intersects(lightRow)) << "hint " << hintRect.y() << "+" << hintRect.height() << ", Light row "
                                                << lightRow.y() << "+" << lightRow.height();
    EXPECT_FALSE(hintRect.intersects(sceneRect(panel))) << "the hint lies over none of the panel's glass";
    EXPECT_LE(hintRect.bottom(), sceneRect(panel).top() - 12 + 0.5) << "it hangs above the panel as it hangs above the row";
    EXPECT_GE(hintRect.top(), 0) << "and stays on screen";
    view.keepPicture(QStringLiteral("ride-hud-view-panel-hint-light"));
    view.appearance().setChoice(QStringLiteral("dark"));
    view.settle();
    view.keepPicture(QStringLiteral("ride-hud-view-panel-hint-dark"));
    view.appearance().setChoice(QStringLiteral("light"));
    // Closed, the hint comes back down over the row.
    click("ride.view");
    EXPECT_FALSE(shows("ride.viewPanel"));
    EXPECT_NEAR(sceneRect(hint).bottom(), sceneRect(view.find("ride.controls")).top() - 12, 0.5);
}

TEST_F(RideHUDView, PresetsRideTheirWattsAndTheDisplayIsGrabbedInBothAppearances)
{
    Workout workout;
    workout.name = "Power target";
    workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
    Route route;
    route.id = "velmora-coast";
    route.lengthMeters = 5000;
    for (int i = 0; i <= 50; ++i)
        route.points.push_back({i * 100.0, 0.001 * i, 0, 0, 0});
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
