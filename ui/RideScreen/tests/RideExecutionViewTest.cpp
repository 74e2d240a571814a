// The ride screen's start and end screens as the rider sees them, over a real ride controller
// on virtual time and a trainer that never shows up: connecting, the failure panel, nothing
// recorded. Pictures of each in both appearances.

#include "ManualAnimationClock.h"
#include "RideScreenFixture.h"

#include "Controller/DesktopControllerNavigator.h"
#include "Controller/testing/DesktopControllerNavigatorInternals.h"

#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"

#include <QQmlContext>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

class SilentTrainer final : public FakeTrainerService {
public:
    std::optional<std::string> error;
    std::optional<std::string> connectionError() const override { return error; }
};

// The first-ride warm-up as the stage reads it, moved on by the test.
class HandedWarmUp final : public RideWarmUpLink {
public:
    bool isStarted = false, isLeaving = false, worldIsReady = false;
    bool started() const override { return isStarted; }
    bool leaving() const override { return isLeaving; }
    double shift() const override { return 180; }
    RideMotion rollerMotion() const override { return {}; }
    std::optional<TrainerSample> rollerSample() const override { return std::nullopt; }
    double rollerDistanceMeters() const override { return 0; }
    double rollerLapsMeters() const override { return 0; }
    std::optional<Route> rollerRoute() const override { return firstCourse(); }
    void setWorldReady() override { worldIsReady = true; }
    void setStartRide(StartRide value) override { handOver = std::move(value); }
    void set(bool& flag, bool on)
    {
        flag = on;
        if (changed)
            changed();
    }
    // As the warm-up does when the rider starts riding: started, then the ride handed over.
    void begin(const CatalogWorkout& item, int ftp, const Route& course)
    {
        set(isStarted, true);
        if (handOver)
            handOver(item, ftp, course);
    }
    void begin() { begin(CatalogWorkout::builtIn("first-ride", firstRide()), 220, firstCourse()); }

    static Workout firstRide()
    {
        Workout workout;
        workout.name = "First ride";
        workout.blocks = {WorkoutBlock::steady(900, 0.65)};
        return workout;
    }
    static Route firstCourse()
    {
        Route course;
        course.id = "first-ride-course";
        course.name = "First ride course";
        course.lengthMeters = 1000;
        course.points = {{0, 0, 0, 0, 0}, {1000, 0.01, 0, 0, 0}};
        return course;
    }

    StartRide handOver;
};

// A 3D world whose frame costs by its pixels (a GPU that is the CPU); it draws nothing here.
class NarrowingWorld final : public RideWorldDisplay {
public:
    void show(const Frame&) override {}
    bool narrowsAfterWarmUp() const override { return true; }
};

class RideExecutionViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 ("ride-execution-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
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
        fs::remove_all(folder);
    }

    void open(RideWarmUpLink* warmUp = nullptr, RideWorldDisplay* world = nullptr, RideStartFlow::Setup setup = {},
              const QString& body = QStringLiteral("RideExecutionView { anchors.fill: parent; ride: rideScreen }"))
    {
        Workout workout;
        workout.name = "Tempo builder";
        workout.blocks = {WorkoutBlock::steady(600, 0.7)};
        RideExecutionModel::Services s {trainer, devices, controller.get(), nullptr, settings, &scheduler, world, {}, {}};
        s.setup = std::move(setup);
        s.warmUp = warmUp;
        model = std::make_unique<RideExecutionModel>(workout, std::nullopt, 220, std::move(s));
        model->onClose = [this] { ++closes; };
        view.engine().rootContext()->setContextProperty("rideScreen", model.get());
        view.loadRide(body, {1100, 720});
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
        if (!item)
            return false;
        for (QQuickItem* i = item; i; i = i->parentItem()) {
            if (!i->isVisible())
                return false;
        }
        return true;
    }
    void pictures(const QString& name)
    {
        view.keepPicture(name + "-light");
        view.appearance().setChoice(QStringLiteral("dark"));
        view.settle();
        view.keepPicture(name + "-dark");
        view.appearance().setChoice(QStringLiteral("light"));
        view.settle();
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<SilentTrainer> trainer = std::make_shared<SilentTrainer>();
    LocalRememberedDevicesRepository devices {store};
    std::unique_ptr<ActiveRideController> controller;
    NarrowingWorld narrowingWorld; // outlives the screen that shows it
    std::unique_ptr<RideExecutionModel> model;
    // Motion stays off but in the suites that look at it move.
    static inline bool motion = false;
    RideView view {!motion};
    int closes = 0;
};

class RideExecutionMotionTest : public RideExecutionViewTest {
protected:
    static void SetUpTestSuite() { motion = true; }
    static void TearDownTestSuite() { motion = false; }
};

TEST_F(RideExecutionViewTest, ConnectingNamesTheTrainerAndAFailureOffersTheWaysOut)
{
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    open();
    ASSERT_EQ(model->screen(), QStringLiteral("connection"));
    EXPECT_EQ(text("connectionTitle"), QStringLiteral("Connecting to Kickr Core…"));
    EXPECT_TRUE(shows("connectionHint"));
    EXPECT_TRUE(shows("connectionSpinner"));
    EXPECT_TRUE(shows("changeTrainerButton"));
    EXPECT_FALSE(shows("tryAgainButton"));
    EXPECT_FALSE(shows("reportProblemButton"));
    EXPECT_TRUE(shows("rideCancelButton"));
    pictures("ride-connecting");

    trainer->error = "Kickr Core did not answer.";
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    view.settle();
    EXPECT_EQ(text("connectionTitle"), QStringLiteral("Kickr Core did not answer."));
    EXPECT_FALSE(shows("connectionHint"));
    EXPECT_FALSE(shows("connectionSpinner"));
    EXPECT_TRUE(shows("connectionWarning"));
    for (const char* name : {"tryAgainButton", "changeTrainerButton", "reportProblemButton"})
        EXPECT_TRUE(shows(name)) << name;
    // In that order, top to bottom.
    EXPECT_LT(view.find("tryAgainButton")->y(), view.find("changeTrainerButton")->y());
    EXPECT_LT(view.find("changeTrainerButton")->y(), view.find("reportProblemButton")->y());
    pictures("ride-connection-failed");

    // "Try again" starts over and the panel turns back.
    view.click(view.find("tryAgainButton"));
    view.settle();
    EXPECT_EQ(text("connectionTitle"), QStringLiteral("Connecting to Kickr Core…"));

    view.click(view.find("rideCancelButton"));
    EXPECT_EQ(closes, 1);
}

// With the devices detour open, a rider on the bike reaches only the detour's controls with the
// trainer's buttons, never the failure panel's beneath it.
TEST_F(RideExecutionViewTest, TheDevicesDetourIsTheOnlyLayerTheControllerReaches)
{
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    open();
    trainer->error = "Kickr Core did not answer.";
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    view.settle();
    view.click(view.find("changeTrainerButton"));
    view.settle();
    ASSERT_TRUE(shows("rideDevicesDetour"));
    ASSERT_TRUE(shows("tryAgainButton")) << "the panel is still there beneath";

    auto navigatorClock = std::make_shared<ManualScheduler>();
    QQuickWindow* window = view.window();
    DesktopControllerNavigator navigator(navigatorClock, [window] { return window; });
    std::set<std::string> reached;
    for (const ControllerNavigation button : {ControllerNavigation::down, ControllerNavigation::down, ControllerNavigation::up,
                                              ControllerNavigation::right, ControllerNavigation::left, ControllerNavigation::up}) {
        navigator.receive(button);
        navigatorClock->runDue();
        navigatorClock->advance(0.05);
        view.settle();
        QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator);
        reached.insert(item ? item->objectName().toStdString() : "none");
    }
    EXPECT_EQ(reached, (std::set<std::string> {"devicesBackButton"}));
}

// A page of the detour that asks a question through the modal centre the screen hands it, as
// the devices page would present a dialog.
const char* const askingDetour = R"(import Tarvik.Design
RideExecutionView {
    anchors.fill: parent
    ride: rideScreen
    devicesView: Component {
        Item {
            id: page
            objectName: "detourPage"
            property bool inRide: false
            property var deskModal: null
            property bool asking: false
            signal back()
            DeskButton { objectName: "askButton"; x: 40; y: 40; title: "Ask"; onAction: page.asking = true }
            DeskModalPresenter {
                center: page.deskModal
                presented: page.asking
                onCloseRequested: page.asking = false
                dialog: Component {
                    DeskConfirmDialog {
                        objectName: "detourQuestion"
                        width: 380
                        height: implicitHeight
                        title: "Forget this trainer?"
                        message: "Pair it again to use it."
                        keepTitle: "Keep"
                        confirmTitle: "Forget"
                        onKeep: page.asking = false
                        onConfirm: page.asking = false
                    }
                }
            }
        }
    }
})";

// The detour has a modal centre of its own: what its page presents opens centred over the
// detour, above the page, and while it shows the controller reaches only the dialog's buttons.
TEST_F(RideExecutionViewTest, TheDevicesDetourShowsItsPagesDialogsOverItself)
{
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    open(nullptr, nullptr, {}, QString::fromUtf8(askingDetour));
    trainer->error = "Kickr Core did not answer.";
    trainer->connectionPublisher.send(TrainerConnection::disconnected);
    view.settle();
    view.click(view.find("changeTrainerButton"));
    view.settle();
    ASSERT_TRUE(shows("detourPage"));
    QQuickItem* detour = view.find("rideDevicesDetour");
    QQuickItem* page = view.find("detourPage");
    QObject* centre = page->property("deskModal").value<QObject*>();
    ASSERT_NE(centre, nullptr) << "the page is handed a modal centre";
    EXPECT_EQ(centre, view.root()->findChild<QObject*>(QStringLiteral("devicesModal")));
    EXPECT_FALSE(shows("devicesModalLayer")) << "nothing asked, nothing drawn";

    view.click(view.find("askButton"));
    view.settle();
    ASSERT_TRUE(shows("detourQuestion"));
    QQuickItem* question = view.find("detourQuestion");
    EXPECT_TRUE(detour->isAncestorOf(question)) << "the dialog opens inside the detour";
    const QPointF centreOfQuestion = question->mapToItem(detour, QPointF(question->width() / 2, question->height() / 2));
    EXPECT_NEAR(centreOfQuestion.x(), detour->width() / 2, 1);
    EXPECT_NEAR(centreOfQuestion.y(), detour->height() / 2, 1);
    // Drawn over the page: the backdrop dims the page's corner, away from the dialog.
    const QImage picture = view.window()->grabWindow();
    const QColor corner = picture.pixelColor(8, picture.height() - 8);
    const QColor bare = detour->property("color").value<QColor>();
    EXPECT_LT(corner.lightness(), bare.lightness() - 40) << "the page beneath is dimmed";
    pictures("ride-devices-detour-dialog");

    auto navigatorClock = std::make_shared<ManualScheduler>();
    QQuickWindow* window = view.window();
    DesktopControllerNavigator navigator(navigatorClock, [window] { return window; });
    std::set<std::string> reached;
    for (const ControllerNavigation button : {ControllerNavigation::down, ControllerNavigation::right, ControllerNavigation::left,
                                              ControllerNavigation::up, ControllerNavigation::right}) {
        navigator.receive(button);
        navigatorClock->runDue();
        navigatorClock->advance(0.05);
        view.settle();
        QQuickItem* item = DesktopControllerNavigatorInternals::focusedItem(navigator);
        reached.insert(item ? item->objectName().toStdString() : "none");
    }
    EXPECT_EQ(reached, (std::set<std::string> {"confirmKeep", "confirmConfirm"}));

    // The backdrop asks the page to close it; the detour stays.
    QTest::mouseClick(view.window(), Qt::LeftButton, Qt::NoModifier, QPoint(12, 12));
    view.settle();
    EXPECT_FALSE(shows("detourQuestion"));
    EXPECT_TRUE(shows("detourPage"));
}

TEST_F(RideExecutionViewTest, WithoutATrainerRememberedTheTitleIsGeneric)
{
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    devices.setActive("kickr", DeviceType::trainer, false);
    devices.rememberDetected("pm", "Quarq", {DeviceType::heartRate});
    open();
    EXPECT_EQ(model->screen(), QStringLiteral("noTrainer"));
    EXPECT_EQ(text("noTrainerTitle"), QStringLiteral("No trainer paired"));
    EXPECT_EQ(text("noTrainerMessage"), QStringLiteral("Pair a smart trainer or a power meter in Devices to start this ride."));
}

// The question asked again after "Keep riding" names the time ridden by then, not the first one's.
TEST_F(RideExecutionViewTest, AQuestionAskedAgainNamesTheNewTimeRidden)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    open();
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    model->setEndPrompt(DeskEndRidePrompt::end(32, true));
    view.settle();
    EXPECT_EQ(text("endRideMessage").toStdString(), "0:32 ridden. Simulated rides are saved to History only.");
    model->setEndPrompt(std::nullopt);
    view.settle();
    model->setEndPrompt(DeskEndRidePrompt::end(42, true));
    view.settle();
    EXPECT_EQ(text("endRideMessage").toStdString(), "0:42 ridden. Simulated rides are saved to History only.");
}

TEST_F(RideExecutionViewTest, ARideEndedBeforeAnyRecordedSecondSaysNothingWasRecorded)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    open();
    // Without a course the ride starts at once.
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    model->stop();
    ASSERT_TRUE(model->endPrompt());
    EXPECT_EQ(model->endPrompt()->kind, DeskEndRidePrompt::Kind::empty);
    model->setEndPrompt(std::nullopt);
    model->saveEndedRide();
    scheduler.runDue();
    view.settle();
    ASSERT_EQ(model->screen(), QStringLiteral("legacyCompletion"));
    EXPECT_TRUE(shows("nothingRecorded"));
    EXPECT_EQ(text("legacyActionButton"), QStringLiteral("Done"));
    EXPECT_FALSE(shows("legacySaveError"));
    EXPECT_EQ(model->screenTitle(), QStringLiteral("Ride summary"));
    EXPECT_FALSE(shows("simulationBanner"));
    pictures("ride-nothing-recorded");
    view.click(view.find("legacyActionButton"));
    EXPECT_EQ(closes, 1);
}

TEST_F(RideExecutionViewTest, TheFirstRideCarriesOnTheWarmUpsWorldAndTheDisplayFollowsASecondAfterItStarts)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    open(&warmUp);
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    QQuickItem* hudLayer = view.find("ride.hudLayer");
    ASSERT_TRUE(hudLayer);
    // No loading cover at any time; the display waits while the warm-up has not started the ride.
    EXPECT_FALSE(shows("ride.loading"));
    EXPECT_FALSE(hudLayer->isVisible());
    EXPECT_FALSE(controller->state()) << "no ride before the warm-up hands it over";
    scheduler.advance(3);
    view.settle();
    EXPECT_FALSE(shows("ride.loading"));
    EXPECT_FALSE(hudLayer->isVisible());
    EXPECT_TRUE(model->stage()->fromWarmUp());
    EXPECT_DOUBLE_EQ(model->stage()->worldShift(), -180) << "the world stands where the warm-up rolled it";

    // The warm-up starts the ride: a second later the display fades in over the same world.
    warmUp.begin();
    scheduler.advance(0.9);
    view.settle();
    EXPECT_FALSE(hudLayer->isVisible());
    scheduler.advance(0.1);
    view.settle();
    EXPECT_TRUE(hudLayer->isVisible());
    EXPECT_TRUE(hudLayer->isEnabled());
    EXPECT_TRUE(model->hud()->inputs().isVisible);
    EXPECT_FALSE(shows("ride.loading"));
    // Leaving, the world slides back to the centre and keeps its width.
    QQuickItem* worldLayer = view.find("ride.worldLayer");
    ASSERT_TRUE(worldLayer);
    EXPECT_DOUBLE_EQ(worldLayer->x(), -360) << "shifted left by the warm-up's shift beyond its overscan";
    warmUp.set(warmUp.isLeaving, true);
    view.settle();
    EXPECT_DOUBLE_EQ(model->stage()->worldShift(), 0);
    EXPECT_DOUBLE_EQ(model->stage()->overscan(), 180);
    EXPECT_DOUBLE_EQ(worldLayer->x(), -180);
    EXPECT_DOUBLE_EQ(worldLayer->width(), 1100 + 2 * 180);
    pictures("ride-after-warm-up");
    // The warm-up goes away before the screen: the stage stops reading it.
    model->takeBackWarmUp();
    view.settle();
    EXPECT_TRUE(hudLayer->isVisible());
    EXPECT_FALSE(shows("ride.loading"));
}

// The warm-up hands over inside a spring of response 0.9 s without overshoot: the world glides
// back to the centre, a quarter of the way after 0.15 s, four fifths after 0.45 s, and stops there.
TEST_F(RideExecutionMotionTest, TheWorldSlidesBackOnTheWarmUpsSpring)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    open(&warmUp);
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    warmUp.begin();
    scheduler.advance(1);
    view.settle();
    QQuickItem* worldLayer = view.find("ride.worldLayer");
    ASSERT_TRUE(worldLayer);
    ASSERT_DOUBLE_EQ(worldLayer->x(), -360);
    // After the window: its render loop's own driver would run the animations on wall time.
    ManualAnimationClock frames;
    const auto run = [&](int milliseconds) {
        view.settle();
        frames.step(milliseconds);
        view.settle();
    };
    warmUp.set(warmUp.isLeaving, true);
    // A critically damped spring: 1 - (1 + wt) e^(-wt) of the way, w = 2 pi / 0.9 s (to a frame).
    const auto expected = [](double t) {
        const double wt = 2 * M_PI / 0.9 * t;
        return -360 + 180 * (1 - (1 + wt) * std::exp(-wt));
    };
    run(144);
    EXPECT_NEAR(worldLayer->x(), expected(0.144), 8);
    run(304);
    EXPECT_NEAR(worldLayer->x(), expected(0.448), 8);
    double furthest = worldLayer->x();
    for (int i = 0; i < 8; ++i) {
        run(150);
        furthest = std::max(furthest, worldLayer->x());
    }
    EXPECT_LE(furthest, -180 + 0.5) << "no overshoot past the centre";
    EXPECT_DOUBLE_EQ(worldLayer->x(), -180);
    model->takeBackWarmUp();
    view.settle();
}

// Over a warm-up that has not started the ride, the display is already made from the warm-up's
// state (nothing ridden, the workout's length, coasting in gear 14 at the start of the warm-up's
// course) but hidden; the warm-up started, it shows.
TEST_F(RideExecutionViewTest, TheDisplayIsMadeFromTheWarmUpsStateAndShowsOnceItStarts)
{
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    open(&warmUp);
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    ASSERT_FALSE(controller->state());
    ASSERT_NE(model->hud(), nullptr);
    const RideHUDInputs& in = model->hud()->inputs();
    EXPECT_DOUBLE_EQ(in.state.elapsed, 0);
    EXPECT_DOUBLE_EQ(in.state.total, 600) << "the screen's workout";
    EXPECT_TRUE(in.state.isCoasting);
    EXPECT_FALSE(in.state.hasStarted);
    EXPECT_EQ(in.state.gear, 14);
    EXPECT_TRUE(in.state.hasTargets);
    EXPECT_FALSE(in.state.isOpenEnded);
    ASSERT_TRUE(in.state.route);
    EXPECT_DOUBLE_EQ(in.state.route->distanceMeters, 0);
    ASSERT_TRUE(in.route);
    EXPECT_EQ(in.route->id, "first-ride-course");
    ASSERT_NE(in.schedule, nullptr);
    EXPECT_EQ(in.schedule->segments.size(), 1u);
    EXPECT_FALSE(in.isVisible) << "hidden while the warm-up has not started";
    EXPECT_FALSE(shows("ride.hudLayer"));

    // Started, though the trainer has not connected yet and no ride runs: the display shows.
    warmUp.set(warmUp.isStarted, true);
    scheduler.advance(1.5);
    view.settle();
    EXPECT_FALSE(controller->state());
    EXPECT_TRUE(model->hud()->inputs().isVisible);
    // The warm-up goes before the screen.
    model->takeBackWarmUp();
}

// "Cancel" on the loading cover only while the flow loads: once the ride rides, the cover
// (shown again while the world catches up) offers none.
TEST_F(RideExecutionViewTest, TheLoadingCoverOffersCancelOnlyWhileTheFlowLoads)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    // A course to load, in a world that never reports its first frame: the cover stays.
    RideStartFlow::Setup setup;
    setup.chosenRoute = [] { return std::optional<Route>(HandedWarmUp::firstCourse()); };
    open(nullptr, &narrowingWorld, setup);
    ASSERT_EQ(model->flow()->phase(), RideStartFlow::Phase::loading);
    ASSERT_NE(model->stage(), nullptr);
    EXPECT_TRUE(model->stage()->canCancel());
    // The world is slow: the cover offers its ways out.
    scheduler.advance(RideStageModel::slowAfter + 1);
    view.settle();
    ASSERT_TRUE(shows("loadingSlow"));
    EXPECT_TRUE(shows("loadingCancel"));
    pictures("ride-loading-cancel");
    model->flow()->start();
    view.settle();
    ASSERT_TRUE(shows("ride.loading")) << "the cover waits for the world";
    ASSERT_EQ(model->flow()->phase(), RideStartFlow::Phase::riding);
    EXPECT_FALSE(model->stage()->canCancel());
    EXPECT_FALSE(shows("loadingCancel"));
    model->stage()->cancelStart();
    EXPECT_EQ(closes, 0) << "a cancel from the cover does nothing once riding";
}

// While the warm-up has not started the ride, the screen carries it on and the start flow waits:
// no start, no scan, no "Cancel", no simulation banner. The warm-up then hands its ride over: the
// flow rides the warm-up's workout at its FTP on its course.
TEST_F(RideExecutionViewTest, TheWarmUpHandsItsRideOverThroughTheStartFlow)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    open(&warmUp);
    ASSERT_TRUE(warmUp.handOver) << "the screen takes the warm-up's hand-over";
    EXPECT_TRUE(model->warmUpPending());
    EXPECT_EQ(model->screen(), QStringLiteral("riding"));
    EXPECT_EQ(controller->status(), ActiveRideController::Status::idle) << "the flow is held back";
    EXPECT_EQ(model->flow()->phase(), RideStartFlow::Phase::connecting);
    EXPECT_FALSE(model->showsCancel());
    EXPECT_FALSE(model->showsSimulationBanner());
    trainer->connectionPublisher.send(TrainerConnection::connected);
    view.settle();
    EXPECT_EQ(controller->status(), ActiveRideController::Status::idle) << "nor fed trainer events";

    CatalogWorkout chosen = CatalogWorkout::builtIn("first-ride", HandedWarmUp::firstRide());
    chosen.remoteId = "remote-first";
    warmUp.begin(chosen, 231, HandedWarmUp::firstCourse());
    view.settle();
    EXPECT_FALSE(model->warmUpPending());
    ASSERT_EQ(controller->status(), ActiveRideController::Status::active);
    EXPECT_EQ(model->flow()->phase(), RideStartFlow::Phase::riding);
    EXPECT_EQ(model->screen(), QStringLiteral("riding"));
    ASSERT_TRUE(controller->workout());
    EXPECT_EQ(controller->workout()->name, "First ride");
    EXPECT_EQ(controller->ftp(), std::optional<int>(231));
    ASSERT_TRUE(controller->session());
    EXPECT_EQ(controller->session()->routeID, std::optional<std::string>("first-ride-course"));
    EXPECT_EQ(controller->session()->workoutID, std::optional<std::string>("remote-first"));
    EXPECT_EQ(controller->session()->trainerID, std::optional<std::string>("kickr"));

    // Taken back, the warm-up hands nothing over to this screen any more.
    model->takeBackWarmUp();
    EXPECT_FALSE(warmUp.handOver);
}

// A warm-up handing over to a screen whose ride storage did not open: the flow's check holds,
// nothing starts and the start screen says why.
TEST_F(RideExecutionViewTest, AHandedOverRideMeetsTheFlowsChecks)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    RideStartFlow::Setup setup;
    setup.storageOpen = false;
    setup.storageError = "Ride storage is unavailable: disk gone";
    open(&warmUp, nullptr, setup);
    warmUp.begin();
    view.settle();
    EXPECT_EQ(controller->status(), ActiveRideController::Status::idle);
    EXPECT_EQ(model->screen(), QStringLiteral("connection"));
    EXPECT_EQ(model->flow()->connectionErrorText(), QStringLiteral("Ride storage is unavailable: disk gone"));
    EXPECT_TRUE(model->showsCancel());
    model->takeBackWarmUp();
}

TEST_F(RideExecutionViewTest, AWorldWhoseGPUIsTheCPUNarrowsToTheWindowOnceItHasSlidBackFromTheWarmUp)
{
    trainer->connect("kickr");
    devices.rememberDetected("kickr", "Kickr Core", {DeviceType::trainer});
    HandedWarmUp warmUp;
    open(&warmUp, &narrowingWorld);
    ASSERT_EQ(model->screen(), QStringLiteral("riding"));
    QQuickItem* worldLayer = view.find("ride.worldLayer");
    ASSERT_TRUE(worldLayer);
    // Over the warm-up and after it has started the ride, the world stays widened and shifted.
    EXPECT_DOUBLE_EQ(worldLayer->width(), 1100 + 2 * 180);
    EXPECT_DOUBLE_EQ(worldLayer->x(), -360);
    warmUp.begin();
    scheduler.advance(1);
    view.settle();
    EXPECT_DOUBLE_EQ(worldLayer->width(), 1100 + 2 * 180);
    // Slid back, it covers the stage and no more: the edges beyond the window are not drawn.
    warmUp.set(warmUp.isLeaving, true);
    view.settle();
    EXPECT_DOUBLE_EQ(worldLayer->x(), 0);
    EXPECT_DOUBLE_EQ(worldLayer->width(), 1100);
    ASSERT_TRUE(view.find("ride.stage"));
    EXPECT_DOUBLE_EQ(worldLayer->height(), view.find("ride.stage")->height());
    // And stays so once the warm-up has gone.
    model->takeBackWarmUp();
    view.settle();
    EXPECT_DOUBLE_EQ(worldLayer->x(), 0);
    EXPECT_DOUBLE_EQ(worldLayer->width(), 1100);
}

} // namespace
} // namespace tarvik::testing
