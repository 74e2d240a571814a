// The start flow over a real ride controller on virtual time, with a trainer that can hold back
// its connection and a remembered-devices list in memory.

#include "ride/start/RideStartFlow.h"

#include "ride/controller/testing/ActiveRideControllerFixture.h"

namespace tarvik::testing {
namespace {

// The fixture the tests build on: remember fills the device list, controllerWith puts the course
// into setup and makes the controller, and flowFor joins trainer, devices, controller and setup
// into one flow. Changes to setup belong before flowFor, because that is where the flow is handed
// it.
class RideStartFlowTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // Holding the connection back lets a test see the connecting phase and choose the moment
        // the trainer is there.
        trainer->connectsAtOnce = false;
    }

    ActiveRideController& controllerWith(std::optional<Route> course)
    {
        // The course is captured by value because the callback stays in setup after this call has
        // returned and its parameter is gone.
        setup.chosenRoute = [course] { return course; };
        return make();
    }
    void remember(const std::string& id, DeviceType role)
    {
        // The display name is the same for whatever id and role is remembered, so tests tell
        // devices apart by id.
        devices.rememberDetected(id, "Kickr Core", {role});
    }
    std::unique_ptr<RideStartFlow> flowFor(ActiveRideController& c, Workout workout = steadyWorkout(600, 0.75))
    {
        return std::make_unique<RideStartFlow>(std::move(workout), std::string("w1"), 220, trainer, devices, c, setup);
    }

    RideStartFlow::Setup setup;

    std::shared_ptr<InMemoryKeyValueStore> deviceStore = std::make_shared<InMemoryKeyValueStore>();
    // Must stay below deviceStore: members are initialised in declaration order, and this one is
    // built from that pointer.
    LocalRememberedDevicesRepository devices {deviceStore};
};

// Walks the whole path with a course: connecting, loading, riding. The flow waits in loading until
// start is called; in the tests without a course, prepare goes on to riding by itself.
TEST_F(RideStartFlowTest, ARememberedTrainerIsScannedForConnectedThenTheCourseLoadsAndTheRideStarts)
{
    auto& c = controllerWith(straightRoute(5000, 10));
    remember("kickr", DeviceType::trainer);
    auto flow = flowFor(c);
    int loadings = 0, starts = 0;
    flow->onLoading = [&] { ++loadings; };
    flow->onStarted = [&] { ++starts; };

    flow->prepare();
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::connecting);
    ASSERT_TRUE(flow->activeTrainer());
    EXPECT_EQ(flow->activeTrainerName(), "Kickr Core");

    // A scan without the trainer, then the trainer.
    flow->trainerAppeared({DiscoveredDevice {"other", "Other", {"1826"}, std::nullopt}});
    // The other device offers the same service string, so it is the remembered id that decides
    // which one is connected.
    EXPECT_TRUE(trainer->connectTimes.empty());
    flow->trainerAppeared({DiscoveredDevice {"other", "Other", {"1826"}, std::nullopt},
                           DiscoveredDevice {"kickr", "Kickr Core", {"1826"}, std::nullopt}});
    ASSERT_EQ(trainer->connectTimes.size(), 1u);

    // The qualified name calls the base fake's connect without virtual dispatch, which completes
    // the connection that was held back. The flow is then told of it through receive.
    trainer->FakeTrainerService::connect("kickr");
    flow->receive(TrainerConnection::connected);
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::loading);
    ASSERT_TRUE(flow->loadingRoute());
    EXPECT_EQ(flow->loadingRoute()->id, "test-straight");
    // The scan that looked for the trainer has been stopped by the time the course loads.
    EXPECT_EQ(trainer->scanStops, 1);
    EXPECT_EQ(loadings, 1);

    flow->start();
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);
    EXPECT_EQ(c.status(), ActiveRideController::Status::active);
    EXPECT_EQ(c.activeTrainerID(), std::optional<std::string>("kickr"));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(flow->connectionError(), std::nullopt);
}

// The three blocks share one fixture and run in order. The first needs an empty device list, so it
// has to come before the power meter is remembered.
TEST_F(RideStartFlowTest, WhatPrepareFindsDecidesThePhase)
{
    {
        // No trainer and no power meter.
        auto& c = controllerWith(std::nullopt);
        auto flow = flowFor(c);
        flow->prepare();
        EXPECT_EQ(flow->phase(), RideStartFlow::Phase::noTrainer);
        // Coming back from the devices page is tied to a finished connection; one still being made
        // does not count.
        EXPECT_FALSE(flow->endsDevicesDetour(TrainerConnection::connecting));
        EXPECT_TRUE(flow->endsDevicesDetour(TrainerConnection::connected));
    }
    {
        // A power meter alone, no course: the ride starts at once, without trainer control.
        remember("pm", DeviceType::power);
        auto& c = controllerWith(std::nullopt);
        auto flow = flowFor(c);
        flow->prepare();
        EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);
        ASSERT_TRUE(c.state());
        EXPECT_FALSE(c.state()->controlsTrainer);
        // Ends this ride and runs its due work before the next block makes another controller.
        c.stop();
        scheduler.runDue();
    }
    {
        // No ride storage.
        auto& c = controllerWith(std::nullopt);
        // The power meter from the block above is still remembered, so it is the closed storage
        // and not a lack of devices that keeps this flow from riding.
        setup.storageOpen = false;
        auto flow = flowFor(c);
        flow->prepare();
        EXPECT_EQ(flow->phase(), RideStartFlow::Phase::connecting);
        EXPECT_EQ(flow->connectionErrorText(), "Ride storage is unavailable. Open Settings and try again.");
    }
}

// The flow takes its phase from the controller on construction: it is riding before prepare is
// called, and prepare leaves that as it is.
TEST_F(RideStartFlowTest, AFlowOpenedOverARunningRideShowsItAndDoesNotStartAnother)
{
    connectTrainer();
    auto& c = controllerWith(std::nullopt);
    c.start(steadyWorkout(600, 0.75), 200, false, std::nullopt, std::nullopt, true);
    auto flow = flowFor(c);
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);
    flow->prepare();
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);
    // A connection while riding only clears an old error.
    flow->receive(TrainerConnection::connected);
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::riding);

    c.stop();
    // The flow hears of the controller's status through follow. The first call reports the stop;
    // after the due work has run, a second call with the new status brings the flow to complete.
    EXPECT_TRUE(flow->follow(c.status()));
    scheduler.runDue();
    flow->follow(c.status());
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::complete);
    // Once complete, an idle controller is no longer news, and follow answers false.
    EXPECT_FALSE(flow->follow(ActiveRideController::Status::idle));
}

TEST_F(RideStartFlowTest, ATrainerLostWhileLoadingFallsBackToConnectingWithTheServiceText)
{
    auto& c = controllerWith(straightRoute(5000, 10));
    remember("kickr", DeviceType::trainer);
    // With the trainer connected before prepare, the flow skips the scan and goes straight to
    // loading.
    trainer->FakeTrainerService::connect("kickr");
    auto flow = flowFor(c);
    int dropped = 0;
    flow->onLoadingDropped = [&] { ++dropped; };
    flow->prepare();
    ASSERT_EQ(flow->phase(), RideStartFlow::Phase::loading);

    // The service has no error text yet, so the flow uses its own wording. Further down, a second
    // disconnect with trainer->error set shows the service's text instead.
    flow->receive(TrainerConnection::disconnected);
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::connecting);
    EXPECT_EQ(flow->connectionErrorText(), "Trainer disconnected");
    EXPECT_EQ(dropped, 1);
    // The chosen course stays.
    EXPECT_TRUE(flow->loadingRoute());

    trainer->error = "Kickr went to sleep";
    flow->receive(TrainerConnection::disconnected);
    EXPECT_EQ(flow->connectionErrorText(), "Kickr went to sleep");
}

TEST_F(RideStartFlowTest, AFailedStartIsReportedAndReturnsToConnecting)
{
    auto& c = controllerWith(straightRoute(5000, 10));
    remember("kickr", DeviceType::trainer);
    trainer->FakeTrainerService::connect("kickr");
    // Makes the history's startRecording fail, so the error arises inside start, after the course
    // has loaded.
    history->failing.insert("startRecording");
    auto flow = flowFor(c);
    flow->prepare();
    ASSERT_EQ(flow->phase(), RideStartFlow::Phase::loading);
    flow->start();
    EXPECT_EQ(flow->phase(), RideStartFlow::Phase::connecting);
    // Just the prefix is compared, since what follows it comes from the failure itself; the full
    // text is printed if the check fails.
    EXPECT_TRUE(flow->connectionErrorText().startsWith("Could not start ERG control: ")) << flow->connectionErrorText().toStdString();
    EXPECT_EQ(c.status(), ActiveRideController::Status::idle);
}

// Cue times count from the start of their own block. The first block lasts 60 s, so the second
// block's cue at 0 is due at 60 s of the workout.
TEST_F(RideStartFlowTest, DueCuesShowTheLastOneForFiveSeconds)
{
    Workout workout;
    workout.name = "Cued";
    workout.blocks = {WorkoutBlock::steady(60, 0.6, std::nullopt, {{0, "Settle in"}, {10, "Spin up"}, {12, "Hold it"}}),
                      WorkoutBlock::steady(60, 0.8, std::nullopt, {{0, "Harder"}})};
    auto& c = controllerWith(std::nullopt);
    auto flow = flowFor(c, workout);

    // The cues at 0, 10 and 12 s are all due in this one call, and the last wins. It shows from 12
    // s up to but not including 17 s, hence the checks at 16.9 and 17.
    flow->fireDueCues(12);
    EXPECT_EQ(flow->cue(), std::optional<std::string>("Hold it"));
    flow->fireDueCues(16.9);
    EXPECT_EQ(flow->cue(), std::optional<std::string>("Hold it"));
    flow->fireDueCues(17);
    EXPECT_EQ(flow->cue(), std::nullopt);
    // A cue due while another shows replaces it.
    flow->fireDueCues(59);
    flow->fireDueCues(60);
    EXPECT_EQ(flow->cue(), std::optional<std::string>("Harder"));
}

// A flow stops a scan it began itself, and does so once: the second stopOwnScan finds nothing to
// stop and the count stays at 1.
TEST_F(RideStartFlowTest, AFailedReconnectIsShownAndFallsBackToAScan)
{
    auto& c = controllerWith(std::nullopt);
    auto flow = flowFor(c);
    // No trainer was ever held: the reconnect fails and the flow scans itself.
    flow->reconnect();
    EXPECT_FALSE(flow->connectionErrorText().isEmpty());
    flow->stopOwnScan();
    EXPECT_EQ(trainer->scanStops, 1);
    flow->stopOwnScan();
    EXPECT_EQ(trainer->scanStops, 1);

    // Discarding without a completed ride still readies the controller.
    EXPECT_NO_THROW(flow->endAndDiscard());
    EXPECT_EQ(c.status(), ActiveRideController::Status::idle);
}

// No course is chosen and the trainer is already connected, so prepare alone starts the ride.
TEST_F(RideStartFlowTest, DiscardingARiddenRideDeletesItAndReadiesTheController)
{
    remember("kickr", DeviceType::trainer);
    trainer->FakeTrainerService::connect("kickr");
    auto& c = controllerWith(std::nullopt);
    auto flow = flowFor(c);
    flow->prepare();
    ASSERT_EQ(flow->phase(), RideStartFlow::Phase::riding);
    // Runs the work that the start left due before any pedalling is simulated.
    scheduler.runDue();
    pedal(20);
    flow->endAndDiscard();
    EXPECT_EQ(c.status(), ActiveRideController::Status::idle);
    // Asks the store behind the failing wrapper directly, so the check sees what was really kept.
    EXPECT_TRUE(history->inner.listSummaries().empty());
}

} // namespace
} // namespace tarvik::testing
