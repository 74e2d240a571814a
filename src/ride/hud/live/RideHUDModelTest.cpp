// The display over a real ride: the demo trainer, the ride controller on virtual time, and the
// display's model fed by the ride screen's stand-in, checked for what the rider would see.

#include "ride/hud/live/RideHUDModel.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/ManualScheduler.h"
#include "foundation/qt/TestApplication.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "stubs/RideHUDControllerActions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class RideHUDModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        folder = fs::path(::testing::TempDir()) /
                 ("hud-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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
        link = std::make_unique<RideHUDControllerActions>(*controller, scheduler);
        hud = std::make_unique<RideHUDModel>(settings, scheduler,
                                             link->actions([this] { ++endPrompts; }, [this] { ++leaves; }));
        hud->setWidth(1280);
    }
    void TearDown() override
    {
        hud.reset();
        link.reset();
        controller.reset();
        fs::remove_all(folder);
    }

    static Workout threeBlocks()
    {
        Workout workout;
        workout.name = "Three blocks";
        workout.blocks = {WorkoutBlock::steady(60, 0.5), WorkoutBlock::steady(60, 0.8), WorkoutBlock::steady(60, 0.6)};
        return workout;
    }
    // A free ERG power target: one six-hour steady block.
    static Workout powerTarget()
    {
        Workout workout;
        workout.name = "Power target";
        workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
        return workout;
    }
    void start(const Workout& workout = threeBlocks(), std::optional<Route> route = std::nullopt)
    {
        controller->start(workout, 250, false, std::move(route), std::nullopt, true);
        link->attach(*hud);
    }
    void ride(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            scheduler.advance(1.0);
    }
    QString control(const char* key) const { return hud->controls().value(key).toString(); }

    fs::path folder;
    ManualScheduler scheduler{Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<RideHUDControllerActions> link;
    std::unique_ptr<RideHUDModel> hud;
    int endPrompts = 0;
    int leaves = 0;
};

TEST_F(RideHUDModelTest, TheCardsShowTheDemoRideAndTheClocksGlide)
{
    start();
    EXPECT_EQ(hud->notice().value("message").toString(), "Start pedaling to begin your workout");
    ride(10);
    const auto power = hud->powerCard();
    EXPECT_EQ(power.value("secondary").toString(), "125"); // 50 % of FTP 250
    EXPECT_FALSE(power.value("value").isNull());
    EXPECT_EQ(power.value("mode").toString(), "ERG");
    EXPECT_EQ(power.value("footer").toString(), "strip");
    ASSERT_EQ(hud->statCards().size(), 2);
    EXPECT_EQ(hud->statCards()[0].toMap().value("metric").toString(), "heartRate");
    EXPECT_EQ(hud->statCards()[1].toMap().value("metric").toString(), "cadence");
    EXPECT_TRUE(hud->notice().isEmpty()) << "the start prompt goes once the ride runs";
    EXPECT_EQ(control("level"), "100%");
    EXPECT_TRUE(hud->elapsedText().startsWith("0:"));
    EXPECT_TRUE(hud->remainingText().startsWith(QString::fromUtf8("\u22122:")));
}

TEST_F(RideHUDModelTest, KeysPauseResumeShiftAndEndTheRide)
{
    start();
    ride(5);
    EXPECT_TRUE(hud->keyPressed(" "));
    ASSERT_TRUE(controller->state()->isPaused);
    EXPECT_EQ(hud->pauseCard().value("title").toString(), "PAUSED");
    EXPECT_EQ(hud->pauseCard().value("hint").toString(), "Press space to resume");
    EXPECT_EQ(control("pauseIcon"), "play");
    EXPECT_TRUE(hud->keyPressed(" "));
    EXPECT_FALSE(controller->state()->isPaused);
    EXPECT_TRUE(hud->pauseCard().isEmpty());

    EXPECT_TRUE(hud->keyPressed("+"));
    EXPECT_EQ(control("level"), "102%");
    EXPECT_TRUE(hud->keyPressed("-"));
    EXPECT_TRUE(hud->keyPressed("-"));
    EXPECT_EQ(control("level"), "98%");

    hud->toggleErg();
    EXPECT_FALSE(controller->state()->ergEnabled);
    EXPECT_TRUE(control("level").startsWith("G"));
    const int gear = controller->state()->gear;
    EXPECT_TRUE(hud->keyPressed("="));
    EXPECT_EQ(controller->state()->gear, gear + 1);
    EXPECT_EQ(hud->powerCard().value("footer").toString(), "gauge");
    hud->toggleErg();
    EXPECT_TRUE(controller->state()->ergEnabled);

    hud->skip();
    ride(2);
    EXPECT_EQ(hud->powerCard().value("secondary").toString(), "196") << "the 80 % block at 98 %";

    EXPECT_FALSE(hud->keyPressed("x"));
    hud->stop();
    EXPECT_EQ(endPrompts, 1);
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_EQ(leaves, 1);
}

TEST_F(RideHUDModelTest, ControlsHideAfterSixSecondsThenThreeAndStayWhilePaused)
{
    start();
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_TRUE(hud->hintShown());
    ride(5);
    EXPECT_TRUE(hud->controlsShown());
    ride(1);
    EXPECT_FALSE(hud->controlsShown());
    EXPECT_EQ(settings->read("ride.hud.controlsHintSeen"), "true");
    EXPECT_FALSE(hud->cardRow().value("expanded").toBool());
    hud->pointerActivity();
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_FALSE(hud->hintShown());
    ride(3);
    EXPECT_FALSE(hud->controlsShown()) << "3 s once the hint has been seen";
    hud->keyPressed(" ");
    ride(20);
    EXPECT_TRUE(hud->controlsShown()) << "paused: pinned";
    hud->keyPressed(" ");
    ride(3);
    EXPECT_FALSE(hud->controlsShown());
    hud->keyPressed("s");
    EXPECT_TRUE(hud->totalsPinned());
    EXPECT_TRUE(hud->cardRow().value("expanded").toBool());
}

TEST_F(RideHUDModelTest, PresetsSetTheErgTargetAndSaveIntoTheirRow)
{
    start();
    ride(3);
    EXPECT_TRUE(hud->presets().isEmpty()) << "no power target base in a workout";
    controller->stop();
    scheduler.runDue();
    controller->prepareNewRide();
    start(powerTarget());
    ride(2);
    EXPECT_EQ(control("level"), "180 W");
    EXPECT_TRUE(hud->presetPanel().value("ftp").toString() == "FTP 250 W");
    const auto rows = hud->presets();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1].toMap().value("watts").toInt(), 165);
    EXPECT_EQ(rows[1].toMap().value("saveLabel").toString(), "Save 180 W here");
    hud->setPreset(165);
    ride(1);
    EXPECT_EQ(controller->state()->targetWatts, 165);
    EXPECT_TRUE(hud->presets()[1].toMap().value("isCurrent").toBool());
    EXPECT_EQ(control("level"), "165 W");
    hud->savePreset(230, 2);
    EXPECT_EQ(settings->read("ride.powerPresets"), "50,65,92,100,115");
    hud->resetPresets();
    EXPECT_EQ(settings->read("ride.powerPresets"), "50,65,85,100,115");
}

TEST_F(RideHUDModelTest, ViewPicksAndKeysStoreTheRidersChoices)
{
    auto route = Route();
    route.id = "velmora-coast";
    start();
    EXPECT_EQ(hud->rideView(), DeskRideView::world);
    EXPECT_TRUE(hud->keyPressed("m"));
    EXPECT_EQ(settings->read("ride.view"), "map");
    EXPECT_EQ(hud->rideView(), DeskRideView::map);
    EXPECT_EQ(control("viewIcon"), "map");
    hud->toggleViewPanel();
    EXPECT_TRUE(hud->viewPanelOpen());
    ASSERT_EQ(hud->viewSections().size(), 3);
    hud->pickView(0, 2); // Satellite
    EXPECT_EQ(settings->read("ride.map.style"), "satellite");
    EXPECT_FALSE(hud->viewPanelOpen());
    hud->toggleViewPanel();
    hud->pickView(2, 1); // Far
    EXPECT_EQ(settings->read("ride.map.range"), "far");
    hud->setSystemDark(true);
    EXPECT_TRUE(hud->keyPressed("n"));
    EXPECT_EQ(settings->read("ride.world.look"), "day");
    hud->toggleViewPanel();
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_FALSE(hud->viewPanelOpen()) << "escape closes the panel first";
    EXPECT_EQ(leaves, 0);
}

TEST_F(RideHUDModelTest, CardMenuSwapsMetricsAndSmoothing)
{
    start();
    ride(3);
    const auto menu = hud->cardMenu(1);
    ASSERT_FALSE(menu.isEmpty());
    EXPECT_EQ(menu[0].toMap().value("title").toString(), "Show Instead");
    const auto sub = menu[0].toMap().value("items").toList();
    EXPECT_EQ(sub.last().toMap().value("title").toString(), "Energy");
    hud->runMenuItem(1, {0, sub.size() - 1});
    EXPECT_EQ(settings->read("ride.hud.cards"), "heartRate|energy");
    EXPECT_EQ(hud->statCards()[1].toMap().value("metric").toString(), "energy");
    hud->runMenuItem(-1, {3}); // 10-second average
    EXPECT_EQ(settings->read("ride.hud.powerSmoothing"), "10");
    const auto powerMenu = hud->cardMenu(-1);
    EXPECT_TRUE(powerMenu[3].toMap().value("checked").toBool());
    EXPECT_TRUE(powerMenu.last().toMap().value("enabled").toBool());
    hud->runMenuItem(-1, {5});
    EXPECT_EQ(settings->read("ride.hud.cards"), "heartRate|cadence");
    EXPECT_EQ(settings->read("ride.hud.powerSmoothing"), "1");
}

TEST_F(RideHUDModelTest, ScrubbingReadsPowerHeartRateAndTargetAtTheMoment)
{
    start();
    ride(20);
    hud->setScrubTime(10.0);
    const auto rows = hud->scrub().value("items").toList();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(hud->scrub().value("time").toString(), "0:10");
    EXPECT_EQ(rows.first().toMap().value("label").toString(), "Power");
    EXPECT_EQ(rows.last().toMap().value("label").toString(), "Target");
    EXPECT_EQ(rows.last().toMap().value("value").toString(), "Target 125 W");
    hud->setScrubTime(500.0); // long after the last record, past the plan
    EXPECT_TRUE(hud->scrub().value("items").toList().isEmpty());
    hud->setScrubTime(QVariant());
    EXPECT_TRUE(hud->scrub().isEmpty());
}

} // namespace
} // namespace tarvik
