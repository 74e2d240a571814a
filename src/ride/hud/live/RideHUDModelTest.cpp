// The display over a real ride: the demo trainer, the ride controller on virtual time, and the
// display's model made and fed by the ride screen's model, checked for what the rider would see.

#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideHUDPreset.h"
#include "ride/hud/live/RideHUDReading.h"
#include "ride/hud/live/RideHUDStep.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/analysis/RideFormat.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/start/RideExecutionModel.h"
#include "testing/qt/SignalLog.h"
#include "training/QuickRide.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// Joins a demo trainer, a ride controller and the ride screen's model on one manual scheduler, so
// that seconds pass only when a test calls ride(). Tests act on the display through hud and check
// its values, the controller's state or the stored settings.
class RideHUDModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Qt application has to exist before any of the objects below are made.
        testApplication();
        // Each test records into a folder named after itself, so tests don't see each other's
        // files. Clearing it first removes what an interrupted run may have left behind.
        folder = fs::path(::testing::TempDir()) /
                 ("hud-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The demo setting is written before the trainer is built on the same store, and the demo
        // trainer is connected only afterwards.
        store->write(DemoDeviceTrainerService::settingsKey, "true");
        // The last argument picks the middle of a range, 150 for 100 to 200, in place of a random
        // value, so readings drawn through it repeat from run to run.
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
    // The screen goes first because it holds a plain pointer to the controller. The folder is
    // removed only after the controller, which was given the recorder that uses it, has been
    // released.
    void TearDown() override
    {
        screen.reset();
        controller.reset();
        fs::remove_all(folder);
    }

    // Three one-minute blocks, 180 seconds in all. At the default FTP of 250 their targets are
    // 125, 200 and 150 W, the figures the tests below expect.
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
        // 0.72 of an FTP of 250 is the 180 W that the presets test looks for.
        workout.blocks = {WorkoutBlock::steady(21600, 0.72)};
        return workout;
    }
    // Starts the ride and then opens a new ride screen over it. It can be called again within a
    // test, and each call replaces both the screen and the hud pointer.
    void start(const Workout& workout = threeBlocks(), std::optional<Route> route = std::nullopt, int ftp = 250)
    {
        controller->start(workout, ftp, false, std::move(route), std::nullopt, true);
        // The ride screen opened over the running ride makes the display and feeds it.
        screen.reset();
        // The display's choices go to the separate settings store, so a test can read them there
        // apart from the trainer's own entries in store.
        RideExecutionModel::Services services {trainer, LocalRememberedDevicesRepository(store), controller.get(), nullptr, settings, &scheduler, nullptr, {}, {}};
        screen = std::make_unique<RideExecutionModel>(workout, std::nullopt, ftp, std::move(services));
        screen->onMinimize = [this] { ++leaves; };
        // The signal tells of any change to the prompt, its closing included, so only a change
        // that leaves a prompt standing is counted.
        QObject::connect(screen.get(), &RideExecutionModel::endPromptChanged, [this] {
            if (screen->endPrompt())
                ++endPrompts;
        });
        hud = screen->hud();
        // A failed ASSERT returns from this helper alone, so it stands before the first use of the
        // pointer.
        ASSERT_NE(hud, nullptr);
        // The window is wide enough for the stat cards; at a width of 400 the display drops them.
        hud->setWidth(1280);
    }
    // Time moves in steps of one second rather than in one jump, so the controller and the display
    // go through each second in turn.
    void ride(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            scheduler.advance(1.0);
    }

    fs::path folder;
    // The clock starts at a fixed date. Members are destroyed in reverse order, so the scheduler,
    // declared ahead of the trainer, the controller and the screen, outlives them all.
    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<DemoDeviceTrainerService> trainer;
    std::unique_ptr<ActiveRideController> controller;
    std::unique_ptr<RideExecutionModel> screen;
    // Borrowed from the screen: it is valid only after start() and until the screen is replaced or
    // reset.
    RideHUDModel* hud = nullptr;
    int endPrompts = 0;
    int leaves = 0;
};

TEST_F(RideHUDModelTest, TheCardsShowTheDemoRideAndTheClocksGlide)
{
    start();
    EXPECT_EQ(hud->notice().message.toString(), "Start pedaling to begin your workout");
    ride(10);
    const auto power = hud->powerCard();
    EXPECT_EQ(power.secondary.toString(), "125"); // 50 % of FTP 250
    EXPECT_FALSE(power.value.isNull());
    EXPECT_EQ(power.mode, "ERG");
    EXPECT_EQ(power.footer, "strip");
    // The strip dims every zone but the lit one.
    ASSERT_EQ(power.zoneOpacities.size(), power.zoneCount);
    ASSERT_TRUE(power.zone.isValid());
    // The size was asserted above, so each index here is within the list.
    for (int i = 0; i < power.zoneCount; ++i)
        EXPECT_EQ(power.zoneOpacities[i], i == power.zone.toInt() ? 1.0 : 0.3) << i;
    ASSERT_EQ(hud->statCards().size(), 2);
    EXPECT_EQ(hud->statCards()[0].metric, "heartRate");
    EXPECT_EQ(hud->statCards()[1].metric, "cadence");
    EXPECT_TRUE(hud->notice().isEmpty()) << "the start prompt goes once the ride runs";
    EXPECT_EQ(hud->controls().level, "100%");
    // Only the leading minutes are compared, as the clocks glide between seconds. Ten seconds into
    // the 180-second workout about 2:50 is left, written with a true minus sign (U+2212) and not a
    // hyphen.
    EXPECT_TRUE(hud->elapsedText().startsWith("0:"));
    EXPECT_TRUE(hud->remainingText().startsWith(QString::fromUtf8("\u22122:")));
}

// A free ride gets the same prompt with "ride" in place of "workout", and it too goes once the
// ride runs.
TEST_F(RideHUDModelTest, TheStartPromptNamesARideWithoutAWorkout)
{
    start(QuickRide::freeRide().workout);
    EXPECT_EQ(hud->notice().message.toString(), "Start pedaling to begin your ride");
    ride(10);
    EXPECT_TRUE(hud->notice().isEmpty());
}

// Takes the keys through one ride in order, and later figures build on earlier ones: the 98 %
// reached with the minus key is still in force when the second block's target is checked.
TEST_F(RideHUDModelTest, KeysPauseResumeShiftAndEndTheRide)
{
    start();
    ride(5);
    EXPECT_TRUE(hud->keyPressed(" "));
    ASSERT_TRUE(controller->state()->isPaused);
    EXPECT_EQ(hud->pauseCard().title, "PAUSED");
    EXPECT_EQ(hud->pauseCard().hint, "Press space to resume");
    EXPECT_EQ(hud->controls().pauseIcon, "play");
    EXPECT_TRUE(hud->keyPressed(" "));
    EXPECT_FALSE(controller->state()->isPaused);
    EXPECT_TRUE(hud->pauseCard().isEmpty());

    // Each press moves the level by two points: 100 to 102, then back through 100 to 98.
    EXPECT_TRUE(hud->keyPressed("+"));
    EXPECT_EQ(hud->controls().level, "102%");
    EXPECT_TRUE(hud->keyPressed("-"));
    EXPECT_TRUE(hud->keyPressed("-"));
    EXPECT_EQ(hud->controls().level, "98%");

    // With ERG off the level reads as a gear, and the plus key, or the equals key that shares it
    // on many keyboards, shifts instead of changing the intensity.
    hud->toggleErg();
    EXPECT_FALSE(controller->state()->ergEnabled);
    EXPECT_TRUE(hud->controls().level.startsWith("G"));
    // The gear is read first and compared by difference, so the test doesn't depend on which gear
    // the ride starts in.
    const int gear = controller->state()->gear;
    EXPECT_TRUE(hud->keyPressed("="));
    EXPECT_EQ(controller->state()->gear, gear + 1);
    EXPECT_EQ(hud->powerCard().footer, "gauge");
    hud->toggleErg();
    EXPECT_TRUE(controller->state()->ergEnabled);

    hud->skip();
    ride(2);
    // 0.8 of 250 is 200 W, and 98 % of that is 196 W.
    EXPECT_EQ(hud->powerCard().secondary.toString(), "196") << "the 80 % block at 98 %";

    // A key without an action returns false.
    EXPECT_FALSE(hud->keyPressed("x"));
    hud->stop();
    // Stopping raises the end prompt and doesn't leave the ride; Escape afterwards is what counts
    // as leaving.
    EXPECT_EQ(endPrompts, 1);
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_EQ(leaves, 1);
}

TEST_F(RideHUDModelTest, ControlsHideAfterSixSecondsThenThreeAndStayWhilePaused)
{
    start();
    EXPECT_TRUE(hud->controlsShown());
    // The settings store is empty at the start, so the hint hasn't been seen and the first delay
    // is the long one.
    EXPECT_TRUE(hud->hintShown());
    ride(5);
    EXPECT_TRUE(hud->controlsShown());
    ride(1);
    EXPECT_FALSE(hud->controlsShown());
    // Hiding the controls for the first time records the hint as seen, which shortens the delays
    // that follow to three seconds.
    EXPECT_EQ(settings->read("ride.hud.controlsHintSeen"), "true");
    EXPECT_FALSE(hud->cardRow().expanded);
    hud->pointerActivity();
    EXPECT_TRUE(hud->controlsShown());
    EXPECT_FALSE(hud->hintShown());
    ride(3);
    EXPECT_FALSE(hud->controlsShown()) << "3 s once the hint has been seen";
    // Pausing brings the controls back and holds them for as long as the pause lasts. Resuming
    // starts the short delay again.
    hud->keyPressed(" ");
    ride(20);
    EXPECT_TRUE(hud->controlsShown()) << "paused: pinned";
    hud->keyPressed(" ");
    ride(3);
    EXPECT_FALSE(hud->controlsShown());
    // Pinning the totals keeps the card row expanded, even though the controls have just hidden.
    hud->keyPressed("s");
    EXPECT_TRUE(hud->totalsPinned());
    EXPECT_TRUE(hud->cardRow().expanded);
}

TEST_F(RideHUDModelTest, PresetsSetTheErgTargetAndSaveIntoTheirRow)
{
    start();
    ride(3);
    EXPECT_TRUE(hud->presets().isEmpty()) << "no power target base in a workout";
    // The first ride has to be stopped, its due work run and the controller made ready before the
    // same fixture can start a second one.
    controller->stop();
    scheduler.runDue();
    controller->prepareNewRide();
    start(powerTarget());
    ride(2);
    EXPECT_EQ(hud->controls().level, "180 W");
    EXPECT_TRUE(hud->presetPanel().ftp == "FTP 250 W");
    const auto rows = hud->presets();
    ASSERT_EQ(rows.size(), 5);
    // The second default preset is 65 %. Of 250 that is 162.5 W, and the row offers it as 165.
    EXPECT_EQ(rows[1].watts, 165);
    // The save label names the current target, 180 W, and not the watts already in the row.
    EXPECT_EQ(rows[1].saveLabel, "Save 180 W here");
    hud->setPreset(165);
    ride(1);
    EXPECT_EQ(controller->state()->targetWatts, 165);
    EXPECT_TRUE(hud->presets()[1].isCurrent);
    EXPECT_EQ(hud->controls().level, "165 W");
    // The row counts from zero and the preset is stored as a share of FTP: 230 of 250 is 92 %,
    // which replaces the 85 in the third place.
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
    EXPECT_EQ(hud->controls().viewIcon, "map");
    hud->toggleViewPanel();
    EXPECT_TRUE(hud->viewPanelOpen());
    ASSERT_EQ(hud->viewSections().size(), 3);
    // The two numbers are the section and the choice within it. A pick closes the panel, so it is
    // opened again before the next one.
    hud->pickView(0, 2); // Satellite
    EXPECT_EQ(settings->read("ride.map.style"), "satellite");
    EXPECT_FALSE(hud->viewPanelOpen());
    hud->toggleViewPanel();
    hud->pickView(2, 1); // Far
    EXPECT_EQ(settings->read("ride.map.range"), "far");
    // With no look stored and the system dark, the key picks the opposite of what is showing,
    // hence "day".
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
    // Index 1 is the second stat card, and -1 further down is the power card. The menu is kept as
    // a copy, so the sub-items referred to here stay valid while the picks below change the cards.
    const auto menu = hud->cardMenuItems(1);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].title, "Show Instead");
    const auto& sub = menu[0].items;
    ASSERT_FALSE(sub.empty());
    EXPECT_EQ(sub.back().title, "Energy");
    // The path names an entry by its place at each level: the first item, Show Instead, and then
    // its last sub-item, Energy.
    hud->runMenuItem(1, {0, static_cast<int>(sub.size()) - 1});
    EXPECT_EQ(settings->read("ride.hud.cards"), "heartRate|energy");
    EXPECT_EQ(hud->statCards()[1].metric, "energy");
    hud->runMenuItem(-1, {3}); // 10-second average
    EXPECT_EQ(settings->read("ride.hud.powerSmoothing"), "10");
    // Fetched again after the pick, so that the check mark reflects the new smoothing.
    const auto powerMenu = hud->cardMenuItems(-1);
    ASSERT_GE(powerMenu.size(), 4u);
    EXPECT_TRUE(powerMenu[3].checked);
    EXPECT_TRUE(powerMenu.back().enabled);
    // The view reads the same entries, sub-items included.
    EXPECT_EQ(hud->cardMenu(1).front(), hud->cardMenuItems(1).front());
    // This entry puts back both the default cards and the one-second smoothing, which is why two
    // settings are checked after it.
    hud->runMenuItem(-1, {5});
    EXPECT_EQ(settings->read("ride.hud.cards"), "heartRate|cadence");
    EXPECT_EQ(settings->read("ride.hud.powerSmoothing"), "1");
}

TEST_F(RideHUDModelTest, ScrubbingReadsPowerHeartRateAndTargetAtTheMoment)
{
    start();
    ride(20);
    hud->setScrubTime(10.0);
    const auto rows = hud->scrub().items;
    // Power comes first and the target last; a heart rate row may stand between them, so the
    // number of rows isn't fixed.
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(hud->scrub().time, "0:10");
    EXPECT_EQ(rows.first().label, "Power");
    EXPECT_EQ(rows.last().label, "Target");
    EXPECT_EQ(rows.last().value, "Target 125 W");
    hud->setScrubTime(500.0); // long after the last record, past the plan
    EXPECT_TRUE(hud->scrub().items.isEmpty());
    hud->setScrubTime(QVariant());
    EXPECT_TRUE(hud->scrub().isEmpty());
}

// A 3 km course with a 900 m climb at 10 % from 300 m on: a fourth-category climb.
Route hillCourse()
{
    Route r;
    r.id = "velmora-hill";
    r.name = "Hill";
    r.lengthMeters = 3000;
    r.spacingMeters = 10;
    // The loop includes its last index: 301 points at 10 m spacing, the last at the full 3000 m.
    for (int i = 0; i <= 300; ++i) {
        const double d = i * 10.0;
        // The height starts to rise at 300 m: 45 m at 750 m, 89 m at 1190 m, and 90 m from 1200 m
        // to the end. The grade on the line below uses the same limits, so the two agree.
        const double ele = d < 300 ? 0 : d < 1200 ? (d - 300) * 0.1
                                                  : 90;
        const double grade = d >= 300 && d < 1200 ? 0.1 : 0;
        r.points.push_back({d, 46.0, 14.0 + d / 77000, ele, grade});
    }
    return r;
}

TEST_F(RideHUDModelTest, TheClimbCardGoesFromAheadToOnAndTheToastFollowsTheTop)
{
    Workout long_;
    long_.name = "Hill repeats";
    // One steady block of 1200 seconds outlasts the 600-second loop, so the workout can't end
    // before the top is reached. With the FTP of 400 its target is 360 W.
    long_.blocks = {WorkoutBlock::steady(1200, 0.9)};
    start(long_, hillCourse(), 400);
    bool sawAhead = false, sawOn = false, sawTop = false;
    // Rides second by second until the toast shows. The limit ends the loop if it never does, and
    // the flags checked afterwards then fail.
    for (int s = 0; s < 600 && !sawTop; ++s) {
        ride(1);
        const auto card = hud->climbCard();
        if (card.stage == "ahead" && !sawAhead) {
            sawAhead = true;
            EXPECT_TRUE(card.status.startsWith("in ")) << card.status.toStdString();
            EXPECT_EQ(card.details.size(), 4);
            EXPECT_TRUE(card.readings.isEmpty());
            EXPECT_FALSE(card.categoryLabel.isEmpty());
        }
        // Waits until 150 m into the climb, which starts at 300 m, so that the time on it is known
        // and takes the first place in the readings.
        if (card.stage == "on" && !sawOn && controller->state()->route->lapDistanceMeters > 450) {
            sawOn = true;
            const auto readings = card.readings;
            ASSERT_EQ(readings.size(), 3) << "time on the climb, distance and height left";
            EXPECT_EQ(readings[0].icon, "stopwatch");
            EXPECT_EQ(readings[1].icon, "flag.checkered");
            EXPECT_EQ(readings[2].unit, "m");
            EXPECT_TRUE(readings[2].spoken.endsWith(" m still to climb"));
            EXPECT_TRUE(card.details.isEmpty());
        }
        if (!hud->climbTop().isEmpty()) {
            sawTop = true;
            EXPECT_EQ(hud->notice().kind, "climbTop");
            EXPECT_TRUE(hud->climbTop().heading.endsWith(QString::fromUtf8(" · TOP")));
            EXPECT_FALSE(hud->climbTop().readings.isEmpty());
        }
    }
    // The checks inside the loop run only if their stage comes up, so without these a ride that
    // showed no climb would pass.
    EXPECT_TRUE(sawAhead);
    EXPECT_TRUE(sawOn);
    EXPECT_TRUE(sawTop);
}

TEST_F(RideHUDModelTest, TheCourseCardAndTheStepsCardReadTheRide)
{
    start(threeBlocks(), hillCourse());
    // Seventy seconds end the first minute-long block and lead ten seconds into the second, the
    // 200 W one, with a single step left to come.
    ride(70);
    const auto course = hud->courseCard();
    ASSERT_FALSE(course.isEmpty());
    EXPECT_EQ(course.speed,
              QString::fromStdString(RideStat::decimal(*controller->state()->latest->speedKPH, 1)));
    EXPECT_EQ(course.maxMetersPerPoint, 8) << "over the 3D world";
    EXPECT_TRUE(hud->courseRoute().canConvert<Route>());
    // Both settings are written straight to the store, past the display, so the next second's
    // update has to pick them up.
    settings->write("ride.view", "map");
    settings->write("ride.map.range", "far");
    ride(1);
    EXPECT_EQ(hud->courseCard().maxMetersPerPoint, 50);

    const auto steps = hud->steps();
    EXPECT_EQ(steps.title, "Three blocks");
    EXPECT_EQ(steps.spoken, "Step 2 of 3");
    const auto current = steps.current.value<RideHUDStep>();
    EXPECT_EQ(current.target, "200 W");
    EXPECT_EQ(current.length, "1 min");
    EXPECT_EQ(steps.rows.size(), 1);
    EXPECT_TRUE(steps.more.isNull());
    // The progress is read after a drawn frame. About 11 of the step's 60 seconds have gone, some
    // 0.18, well inside the limits checked.
    hud->frame();
    EXPECT_GT(hud->stepProgress(), 0.0);
    EXPECT_LT(hud->stepProgress(), 0.5);

    // Trainer dropped: no speed.
    auto inputs = hud->inputs();
    inputs.trainerDropped = true;
    hud->update(inputs);
    EXPECT_EQ(hud->courseCard().speed, QString::fromUtf8("—"));
    EXPECT_TRUE(hud->yourWattsPerKg().isNull());
}

TEST_F(RideHUDModelTest, OwnWattsPerKiloSkipAndEventFollowTheInputs)
{
    start();
    ride(10);
    auto inputs = hud->inputs();
    // The weight lies beyond the range the display accepts: the result is the power over 250 kg,
    // not 300, so 125 W would give 0.5.
    inputs.riderWeightKG = 300;
    hud->update(inputs);
    ASSERT_FALSE(hud->yourWattsPerKg().isNull());
    EXPECT_DOUBLE_EQ(hud->yourWattsPerKg().toDouble(), *controller->state()->latest->powerWatts / 250.0);
    EXPECT_TRUE(hud->canSkip());
    EXPECT_FALSE(hud->ridesEvent());
    // The flag tells the two kinds of event apart. True is a workout ridden together, which takes
    // skipping away; false is still an event but leaves the skip in place.
    inputs.eventRide = RideHUDInputs::EventRide {true};
    hud->update(inputs);
    EXPECT_FALSE(hud->canSkip()) << "a workout together keeps everyone on the same step";
    EXPECT_TRUE(hud->ridesEvent());
    EXPECT_FALSE(hud->controls().showsSkip);
    inputs.eventRide = RideHUDInputs::EventRide {false};
    hud->update(inputs);
    EXPECT_TRUE(hud->canSkip());
    EXPECT_TRUE(hud->controls().showsSkip);
}

TEST_F(RideHUDModelTest, AScreenReaderOrControllerNavigatorKeepsTheControlsUp)
{
    start();
    // Pinning keeps the controls from ever hiding, so the hint isn't yet marked as seen. The delay
    // after unpinning is therefore six seconds: still up after five, gone after seven.
    hud->setAssistiveNavigation(true);
    ride(30);
    EXPECT_TRUE(hud->controlsShown());
    hud->setAssistiveNavigation(false);
    ride(5);
    EXPECT_TRUE(hud->controlsShown()) << "unpinning restarts the full delay";
    ride(2);
    EXPECT_FALSE(hud->controlsShown());
}

TEST_F(RideHUDModelTest, KeyboardNavigationKeepsTheControlsUpAndTabBringsThemBack)
{
    start();
    // Seven seconds pass the first delay of six, so the controls are hidden and the hint counts as
    // seen before the keyboard is used.
    ride(7);
    ASSERT_FALSE(hud->controlsShown());
    hud->keyboardActivity();
    EXPECT_TRUE(hud->controlsShown()) << "Tab reveals before it moves the focus";
    hud->setKeyboardNavigation(true);
    ride(30);
    EXPECT_TRUE(hud->controlsShown()) << "never hidden while a control holds the keyboard focus";
    hud->setKeyboardNavigation(false);
    ride(3);
    EXPECT_FALSE(hud->controlsShown()) << "3 s once the hint has been seen";
}

TEST_F(RideHUDModelTest, EmoteKeysAndEscapeGoThroughTheSharedWorld)
{
    start();
    // Without a shared world an emote key is no action at all.
    EXPECT_FALSE(hud->keyPressed("1"));
    std::vector<int> sent;
    bool picked = true;
    RideHUDModel::EmoteLink emotes;
    emotes.send = [&](int position) { sent.push_back(position); };
    // Reports whether there was a target to drop. Escape stops there if so, and goes on to the
    // panel or to leaving the ride if not.
    emotes.clearTarget = [&] {
        const bool was = picked;
        picked = false;
        return was;
    };
    hud->setEmotes(std::move(emotes));
    EXPECT_TRUE(hud->keyPressed("1"));
    EXPECT_TRUE(hud->keyPressed("6"));
    EXPECT_FALSE(hud->keyPressed("7"));
    // Keys 1 to 6 send positions 0 to 5. Key 7 is refused and sends nothing.
    EXPECT_EQ(sent, (std::vector<int> {0, 5}));
    // Escape drops the emote target first, then closes the view panel, then leaves.
    hud->toggleViewPanel();
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_FALSE(picked);
    EXPECT_TRUE(hud->viewPanelOpen());
    EXPECT_EQ(leaves, 0);
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_FALSE(hud->viewPanelOpen());
    EXPECT_EQ(leaves, 0);
    EXPECT_TRUE(hud->keyPressed("\x1b"));
    EXPECT_EQ(leaves, 1);
}

TEST(RideHUDEmoteStrip, TheStripStaysBelowTheCardRowWhenThePanelStandsCloseToIt)
{
    const QRectF cardRow(380, 36, 620, 120); // ends at x 1000, bottom 156
    // The expected place is measured down from the panel's own top. With the panel's top at 36
    // that is 156 - 36 + 8 = 128, and with it at 60 it is 104. The first two cases stand on either
    // side of the 39-point limit.
    struct Case {
        double panelX, panelY, minY;
    } cases[] = {
        {1039, 36, 0},            // 39 points clear: the strip may rise to the panel's top
        {1038, 36, 156 - 36 + 8}, // closer: 8 points below the card row's bottom
        {900, 60, 156 - 60 + 8},  // overlapping across
        {1200, 36, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RideHUDModel::stripMinY(cardRow, QRectF(c.panelX, c.panelY, 300, 200)), c.minY) << c.panelX;
    // Unmeasured frames (zero rectangles) give whatever they hold: no room between them.
    EXPECT_DOUBLE_EQ(RideHUDModel::stripMinY({}, {}), 8);
}

TEST_F(RideHUDModelTest, MeasuredFramesMoveTheStripsHighestPlace)
{
    start(); // the ride screen makes the display for a ride
    int changes = 0;
    QObject::connect(hud, &RideHUDModel::emoteStripMinYChanged, [&] { ++changes; });
    // The panel isn't measured yet and counts as standing at zero, so the strip's place goes to
    // 156 - 0 + 8 = 164, the first change. The two panel frames below then move it to 128 and to
    // 0.
    hud->setCardRowFrame(QRectF(380, 36, 620, 120));
    hud->setNearbyFrame(QRectF(956, 36, 300, 200));
    EXPECT_DOUBLE_EQ(hud->emoteStripMinY(), 128);
    hud->setNearbyFrame(QRectF(1050, 36, 300, 200));
    EXPECT_DOUBLE_EQ(hud->emoteStripMinY(), 0);
    hud->setNearbyFrame(QRectF(1050, 36, 300, 220)); // same place, taller
    EXPECT_EQ(changes, 3) << "only a change of the place notifies";
}

TEST_F(RideHUDModelTest, EachAspectNotifiesOnlyItsOwnChangeAndASameValueNothing)
{
    start();
    ride(10);
    hud->pointerActivity(); // the controls are up: revealing them again changes nothing
    testing::SignalLog log(hud);
    // Each step runs once to reach its value, then again under the log.
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> fires; // the first run's signals, one per emission
    };
    // The steps share one display and run in order, so some need the one before: the scrub can
    // only end because the step above it began one. An empty list means that even the first run
    // notifies nothing.
    const Step steps[] = {
        {"a narrow window: no stat cards", [&] { hud->setWidth(400); }, {"cardRowChanged", "statCardsChanged"}},
        {"a scrub on the chart", [&] { hud->setScrubTime(5.0); }, {"scrubChanged"}},
        {"the end of the scrub", [&] { hud->setScrubTime(QVariant()); }, {"scrubChanged"}},
        {"a screen reader", [&] { hud->setAssistiveNavigation(true); }, {"assistiveChanged"}},
        {"the system's light look", [&] { hud->setSystemDark(false); }, {"viewSectionsChanged"}},
        {"the nearby panel over the card row",
         [&] {
             // Two signals are expected as each frame moves the strip in turn, to 164 and then to
             // 128. The second run sets the same frames again and moves nothing.
             hud->setCardRowFrame(QRectF(380, 36, 620, 120));
             hud->setNearbyFrame(QRectF(956, 36, 300, 200));
         },
         {"emoteStripMinYChanged", "emoteStripMinYChanged"}},
        {"a pointer on the controls", [&] { hud->setHoveringControls(true); }, {}},
        {"a window of the same size", [&] { hud->setWindowSize(1280, 800); }, {}},
        {"a frame drawn at the same instant", [&] { hud->frame(); }, {}},
        {"the view panel closed again", [&] { hud->closeViewPanel(); }, {}},
    };
    for (const Step& step : steps) {
        // No time passes on the scheduler here, so the signals logged come from the step itself.
        // The exact list is compared, so an extra signal fails as surely as a missing one.
        EXPECT_EQ(log.during(step.run), step.fires) << step.what;
        EXPECT_EQ(log.during(step.run), std::vector<std::string>()) << step.what << ", again";
    }
}

} // namespace
} // namespace tarvik
