// A ride the rider discards at its end goes for good: End ride › Discard ride › Discard ride on
// the ride's question leaves no row in the history, no ride file and nothing on its way to the
// account, on the demo trainer and on the rider's own, through the real window and models, on
// virtual time.

#include "Home/DesktopHomeLogic.h"
#include "Home/HomeRideLayer.h"
#include "JourneyFixture.h"

#include "devices/FakeTrainerService.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/start/RideExecutionModel.h"
#include "ride/start/RideStartFlow.h"
#include "account/sync/VelmoraRideSync.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik::testing {
namespace {

struct Discarding : SignedInRiderApp {
    explicit Discarding(bool demoTrainer)
        : SignedInRiderApp({.folder = "discard-ride-", .demoTrainer = demoTrainer, .history = History::sqlite}),
          physical(accounts.environments.trainer)
    {
    }

    void open()
    {
        tempoID = saveOwnWorkout(tempoBuilder());
        if (options.demoTrainer) {
            rememberDemoTrainer();
        } else {
            LocalRememberedDevicesRepository(accounts.environments.settings).rememberDetected("kickr", "KICKR", {DeviceType::trainer});
            physical->connect("kickr");
        }
        SignedInRiderApp::open();
    }
    // A second of riding: the rider's own trainer reports her pedalling; the demo trainer
    // pedals by itself.
    void pedal(int seconds)
    {
        TrainerSample pedalling;
        pedalling.powerWatts = 190;
        pedalling.cadenceRPM = 88;
        for (int i = 0; i < seconds; ++i) {
            if (!options.demoTrainer)
                physical->samplePublisher.send(pedalling);
            run(1, 1);
        }
    }
    RideExecutionModel* screen() const { return logic->rideLayer()->rideScreen(); }
    std::size_t rideFiles() const
    {
        std::size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(rides))
            count += entry.path().filename().string().starts_with("ride_");
        return count;
    }

    std::shared_ptr<FakeTrainerService> physical;
    std::string tempoID;
};

TEST(DiscardRideJourney, ARideDiscardedAtItsEndIsGoneFromTheHistoryItsFileAndTheUploadQueue)
{
    for (const bool demo : {true, false}) {
        SCOPED_TRACE(demo ? "a simulated ride on the demo trainer" : "a real ride on the rider's own trainer");
        Discarding app(demo);
        ASSERT_NO_FATAL_FAILURE(app.open());
        const std::string card = "workoutCard." + app.tempoID;
        app.click(card.c_str());
        app.click("sheetStart");
        ASSERT_TRUE(app.shows("courseStep"));
        app.run(0.5);
        app.click("startRide");
        app.run(4);
        ASSERT_NE(app.screen(), nullptr);
        ASSERT_EQ(app.model->activeRide().status(), ActiveRideController::Status::active);
        app.pedal(40);
        EXPECT_EQ(app.model->activeRide().isSimulation(), demo);
        ASSERT_EQ(app.rideFiles(), 1u) << "the ride is being recorded";

        // End ride › Discard ride › "This can't be undone." › Discard ride.
        app.screen()->stop();
        app.main->settle();
        ASSERT_TRUE(app.shows("endRideDialogCard"));
        app.click("endRideChoice_askDiscard");
        ASSERT_TRUE(app.shows("confirmConfirm"));
        EXPECT_EQ(app.main->text("confirmTitle"), QStringLiteral("Discard this ride?"));
        EXPECT_TRUE(app.main->text("confirmMessage").endsWith(QString::fromUtf8("This can\u2019t be undone.")));
        app.click("confirmConfirm");
        app.run(3);

        EXPECT_FALSE(app.logic->rideLayer()->hasLayer()) << "the ride's screen is gone, with no page of the ride";
        EXPECT_EQ(app.model->activeRide().status(), ActiveRideController::Status::idle);
        EXPECT_TRUE(app.history->listSummaries().empty());
        EXPECT_TRUE(app.history->pendingReviewIDs().empty());
        EXPECT_EQ(app.rideFiles(), 0u);
        const auto& outbox = app.model->velmoraSync().outbox();
        EXPECT_TRUE(outbox.pending.empty());
        EXPECT_TRUE(outbox.uploaded.empty());
        app.run(30);
        EXPECT_TRUE(app.backend.requestsTo("POST", QStringLiteral("v1/activities/upload-init")).empty()) << "nothing was sent";

        // The history has no row of it.
        ASSERT_TRUE(app.logic->shell()->select(QStringLiteral("History")));
        app.main->settle();
        ASSERT_TRUE(app.shows("rideHistoryView"));
        EXPECT_TRUE(app.main->items("historyRowName").empty());
    }
}

} // namespace
} // namespace tarvik::testing
