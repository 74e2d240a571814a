// A demo ride over the 3D world: the demo trainer, the ride controller on virtual time, the ride
// screen's model with its stage, the world view in the stage's world layer and the display over it. The render thread is ticked
// by the test, so nothing waits on time.

#include "RideScreenFixture.h"

#include "RideWorldScene.h"
#include "VelmoraWorldView.h"
#include "WorldTestRoute.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"
#include "testing/TestPaths.h"

#include <QQmlContext>
#include <QtQml/qqmlextensionplugin.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

Q_IMPORT_QML_PLUGIN(Tarvik_WorldPlugin)
Q_IMPORT_QML_PLUGIN(Tarvik_RideWorldPlugin)

namespace tarvik::testing {
namespace {

namespace fs = std::filesystem;

// The stage as the app has it: the world's own scene in its world layer.
const char* hostBody = R"(Item {
    width: 1280; height: 720
    DesktopRideStage {
        anchors.fill: parent
        stage: rideStage
        hud: rideHud
    }
})";

// A frame that lasts as long as the test wants, as a frame (or a build) of seconds does on a CPU
// device: while the gate is closed the render thread stays inside its render call.
struct FrameGate {
    std::mutex m;
    std::condition_variable cv;
    bool closed = false;
    bool inside = false;

    static FrameGate& shared()
    {
        static FrameGate gate;
        return gate;
    }
    static int32_t render(VwWorld* world)
    {
        FrameGate& g = shared();
        {
            std::unique_lock<std::mutex> hold(g.m);
            if (g.closed) {
                g.inside = true;
                g.cv.notify_all();
                // Only a safety net, never reached when the window leaves the thread alone: a host
                // that waits for this frame would otherwise hold the test for good.
                g.cv.wait_for(hold, std::chrono::seconds(60), [&] { return !g.closed; });
                g.inside = false;
            }
        }
        return vw_world_render(world);
    }
    // Closes the gate and returns once the render thread is inside a frame.
    void close()
    {
        std::unique_lock<std::mutex> hold(m);
        closed = true;
        inside = false;
        cv.wait_for(hold, std::chrono::seconds(60), [&] { return inside; });
    }
    bool holding()
    {
        std::lock_guard<std::mutex> hold(m);
        return closed && inside;
    }
    void open()
    {
        std::lock_guard<std::mutex> hold(m);
        closed = false;
        cv.notify_all();
    }
};

Route course(const char* id)
{
    std::ifstream in(fs::path(testPath("TARVIK_SOURCE_DIR")) / "resources" / "Routes" / (std::string(id) + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return Route::decode(text.str());
}

class RideWorldDemo : public ::testing::Test {
protected:
    // Declared first, so it goes last: the renderers the test's world views let go end here,
    // before the process tears down the driver their threads may still be using.
    struct JoinsRetired {
        ~JoinsRetired() { WorldRenderer::joinRetired(); }
    } joinsRetired;
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("ride-world-demo-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
        FrameGate::shared().open();
        view.engine().rootContext()->setContextProperty("rideHud", nullptr);
        view.engine().rootContext()->setContextProperty("rideStage", nullptr);
        screen.reset();
    }
    void start(const Route& route, const fs::path& courseFolder, bool gated = false)
    {
        RideWorldScene::Settings inline_;
        inline_.background = [](std::function<void()> job) { job(); };
        if (gated)
            inline_.renderer.render = FrameGate::render;
        // The world draws at a quarter of the display's size (320 x 180) and is scaled up under
        // it: enough to show the road, the sky and the night, at a sixteenth of lavapipe's work.
        inline_.maximumScale = 0.25;
        world = std::make_unique<RideWorldScene>(scheduler, courseFolder, inline_);
        world->riderFTP = 250;
        Workout workout;
        workout.name = "Three blocks";
        workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8), WorkoutBlock::steady(60, 0.6)};
        controller->start(workout, 250, false, route, std::nullopt, true);
        // The ride screen's model over the running ride makes the stage on the world and the display.
        RideExecutionModel::Services services {trainer, LocalRememberedDevicesRepository(store), controller.get(), nullptr, settings, &scheduler, world.get(), {}, {}};
        screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, 250, std::move(services));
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
        view.loadRide(QString::fromLatin1(hostBody), {1280, 720});
        view.settle();
        scheduler.advance(0); // the course's files come in
        view.settle();
    }
    void expectStartsIn(bool dark);
    // Opens the display's view panel with a click on its View button and clicks the option of
    // that title.
    void pickInPanel(const QString& title)
    {
        view.move(view.root(), {640, 360}); // the controls come up with the pointer
        view.settle();
        QQuickItem* button = view.find("ride.view");
        ASSERT_TRUE(button);
        view.click(button);
        view.settle();
        ASSERT_TRUE(hud->viewPanelOpen());
        QQuickItem* option = nullptr;
        for (QQuickItem* item : RideView::items(view.root(), "viewOption"))
            if (item->property("title").toString() == title)
                option = item;
        ASSERT_TRUE(option) << title.toStdString();
        view.click(option);
        view.settle();
    }
    // The mean brightness of the stage's top half (sky and hills), 0 to 255.
    double brightness()
    {
        const QImage shot = view.grab();
        double sum = 0;
        int count = 0;
        for (int y = 40; y < shot.height() / 2; y += 8)
            for (int x = 0; x < shot.width(); x += 8) {
                const QColor c = shot.pixelColor(x, y);
                sum += 0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue();
                ++count;
            }
        return count ? sum / count : 0;
    }
    VelmoraWorldView* worldView() const { return qobject_cast<VelmoraWorldView*>(view.find("ride.world")); }
    // Rides on in virtual time and lets the render thread draw what the stage hands it.
    void ride(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 10); ++i) {
            scheduler.advance(0.1);
            if (i % 10 == 9)
                draw();
        }
    }
    // A few frames of the world's render thread, and what they set off on the main thread.
    void draw()
    {
        if (auto* w = worldView(); w && w->renderer()) {
            w->renderer()->stepNow();
            tickUntilFrame(*w->renderer(), w->renderer()->newestFrame());
        }
        view.settle();
    }

    fs::path folder;
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<RideWorldScene> world;
    std::unique_ptr<RideExecutionModel> screen;
    RideHUDModel* hud = nullptr;
    RideStageModel* stage = nullptr;
    bool wasCovered = true;
    RideView view;
    int revealed = 0;
};

TEST_F(RideWorldDemo, TheRideShowsTheWorldUnderTheDisplay)
{
    start(course("ostrel-crit-drovna"), RideWorldScene::builtInCourseFolder());
    // The course's shipped world files are read.
    EXPECT_TRUE(world->hasCourse());
    EXPECT_EQ(world->courseError(), QString());
    ASSERT_EQ(stage->worldLayer(), QString("world"));
    ASSERT_TRUE(worldView());
    ASSERT_TRUE(worldView()->renderer());
    EXPECT_TRUE(stage->covered());
    ride(4);
    EXPECT_TRUE(worldView()->isReady());
    ride(2); // the cover fades
    EXPECT_FALSE(worldView()->lastFailure()) << *worldView()->lastFailure();
    EXPECT_FALSE(stage->covered());
    EXPECT_TRUE(stage->hudShown());
    EXPECT_EQ(revealed, 1);
    view.keepPicture("ride-world-demo-light");
    // The sky shows along the top, under the display's shade, beside the hills the terrain raises.
    const QImage shot = view.grab();
    int skyPixels = 0;
    for (int x = 0; x < shot.width(); ++x) {
        const QColor c = shot.pixelColor(x, 20);
        skyPixels += c.blue() > c.red();
    }
    EXPECT_GT(skyPixels, shot.width() / 20) << shot.pixelColor(shot.width() / 2, 20).name().toStdString();
    // The world's reduced picture is stretched over the whole stage: no corner shows the black
    // behind it.
    for (const QPoint corner : {QPoint(2, 2), QPoint(shot.width() - 3, 2), QPoint(2, shot.height() - 3),
                                QPoint(shot.width() - 3, shot.height() - 3)}) {
        const QColor c = shot.pixelColor(corner);
        EXPECT_GT(c.red() + c.green() + c.blue(), 24) << corner.x() << "," << corner.y();
    }
    // Night makes the world dark in place.
    settings->write(std::string(DeskWorldLook::key), "night");
    view.appearance().setChoice("dark");
    stage->choicesChanged();
    view.settle();
    EXPECT_TRUE(worldView()->dark());
    ride(2);
    view.keepPicture("ride-world-demo-dark");
}

// The views menu's light and the world's agree from the start, and the world is built once, in
// that light.
void RideWorldDemo::expectStartsIn(bool dark)
{
    view.appearance().setChoice(dark ? "dark" : "light");
    start(course("ostrel-crit-drovna"), RideWorldScene::builtInCourseFolder());
    ASSERT_TRUE(worldView());
    ASSERT_TRUE(worldView()->renderer());
    ride(4);
    EXPECT_EQ(hud->worldNight(), dark) << "the views menu follows the appearance";
    EXPECT_EQ(stage->night(), dark);
    EXPECT_EQ(worldView()->dark(), dark) << "the world shows what the menu says";
    const auto probe = worldView()->renderer()->probe();
    EXPECT_TRUE(probe.hasWorld);
    EXPECT_EQ(probe.worldsCreated, 1) << "built once, in that light";
    EXPECT_FALSE(worldView()->lastFailure()) << *worldView()->lastFailure();
}

TEST_F(RideWorldDemo, ARideStartedInTheDarkAppearanceShowsTheNightTheMenuSays)
{
    expectStartsIn(true);
    ride(2);
    view.keepPicture("ride-world-demo-started-dark");
}

TEST_F(RideWorldDemo, ARideStartedInTheLightAppearanceShowsTheDayTheMenuSays) { expectStartsIn(false); }

TEST_F(RideWorldDemo, AMapChoiceShowsTheMapAndTheWorldGoes)
{
    settings->write(std::string(DeskRideViews::viewKey), "map");
    start(course("ostrel-crit-drovna"), {});
    EXPECT_EQ(stage->worldLayer(), QString("map"));
    EXPECT_EQ(worldView(), nullptr);
}

// The map is drawn by the window itself: picked while the world's render thread is deep in a
// frame (as a first ride's build or a long frame holds it for seconds on a CPU device), it shows at
// the click, and the world goes without the window waiting for that frame.
TEST_F(RideWorldDemo, TheMapShowsAtTheClickWhileTheWorldIsBusy)
{
    start(course("ostrel-crit-drovna"), RideWorldScene::builtInCourseFolder(), true);
    ride(6);
    ASSERT_TRUE(worldView());
    ASSERT_FALSE(stage->covered());
    FrameGate::shared().close();
    ASSERT_TRUE(FrameGate::shared().holding());
    pickInPanel("Map");
    // No time has passed on the ride's clock, and the world's frame has not ended.
    EXPECT_TRUE(FrameGate::shared().holding());
    EXPECT_EQ(stage->worldLayer(), QString("map"));
    EXPECT_TRUE(view.find("ride.map2D")) << "the map shows at the click";
    EXPECT_EQ(worldView(), nullptr) << "the world is gone from the stage";
    EXPECT_EQ(WorldRenderer::retiredCount(), 1) << "its thread ends after its frame";
    FrameGate::shared().open();
    WorldRenderer::joinRetired();
    EXPECT_EQ(WorldRenderer::retiredCount(), 0);
    // And back: the world comes again with its own scene.
    pickInPanel("3D world");
    EXPECT_EQ(stage->worldLayer(), QString("world"));
    ASSERT_TRUE(worldView());
    ride(2);
    EXPECT_TRUE(worldView()->isReady());
    EXPECT_FALSE(worldView()->lastFailure()) << *worldView()->lastFailure();
}

// Night asks for a world built in the dusk look, which takes the render thread seconds where the
// GPU is the CPU; the switch shows at the click all the same: the day's frame goes under the
// dusk shade, whatever the render thread is doing, until the night's world has drawn.
TEST_F(RideWorldDemo, NightShowsAtTheClickWhileTheWorldIsBusyAndTheDuskWorldFollows)
{
    view.appearance().setChoice("light");
    start(course("ostrel-crit-drovna"), RideWorldScene::builtInCourseFolder(), true);
    ride(6);
    ASSERT_TRUE(worldView());
    ASSERT_FALSE(worldView()->dark());
    const double day = brightness();
    FrameGate::shared().close();
    pickInPanel("Night");
    EXPECT_TRUE(FrameGate::shared().holding()) << "the world's frame has not ended";
    EXPECT_TRUE(hud->worldNight());
    EXPECT_TRUE(stage->night()) << "the stage hears of the light at the click";
    EXPECT_TRUE(worldView()->dark()) << "the world hears of it at the click";
    EXPECT_TRUE(worldView()->showsOtherLight()) << "the day's frame shows under the dusk shade";
    const double shaded = brightness();
    EXPECT_LT(shaded, day * 0.6) << "day " << day << ", shaded " << shaded;
    view.keepPicture("ride-world-demo-night-shade");
    FrameGate::shared().open();
    // The dusk world is built and draws; its own frame replaces the shaded one.
    for (int i = 0; i < 6 && worldView()->showsOtherLight(); ++i)
        ride(1);
    EXPECT_FALSE(worldView()->showsOtherLight());
    EXPECT_EQ(worldView()->renderer()->probe().worldsCreated, 2) << "rebuilt once, in the dusk look";
    // Darker than the day, by how much depends on what the camera faces (sunlit walls stay light).
    EXPECT_LT(brightness(), day);
    view.keepPicture("ride-world-demo-night-built");
    // Day again: the night's frame goes under the day's haze at once.
    FrameGate::shared().close();
    pickInPanel("Day");
    EXPECT_FALSE(worldView()->dark());
    EXPECT_TRUE(worldView()->showsOtherLight());
    EXPECT_GT(brightness(), shaded);
    FrameGate::shared().open();
    EXPECT_FALSE(worldView()->lastFailure()) << *worldView()->lastFailure();
}

} // namespace
} // namespace tarvik::testing
