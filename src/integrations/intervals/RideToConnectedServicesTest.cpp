// A whole ride on a trainer that is not the demo one, in virtual time, against the local backend
// and its Strava and Intervals.icu stand-ins: kept at its end, it goes to the account, on to
// Intervals.icu through the upload queue, and to Strava by the account's automatic export.

#include "account/sync/VelmoraRideSyncFixture.h"
#include "devices/FakeTrainerService.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "localbackend/LocalIntegrations.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/RideSessionStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

class RideToConnectedServicesTest : public testing_support::VelmoraRideSyncTest {};

TEST_F(RideToConnectedServicesTest, AKeptRideReachesStravaAndIntervalsIcu)
{
    auto sync = std::shared_ptr<VelmoraRideSync>(make(true));
    const VelmoraSession session = signIn(*sync);
    auto& services = backend->get<localbackend::LocalIntegrations>();
    services.addIntervalsAthlete("i77", "anna-key");
    testing_support::await(client->connectIntervals("anna-key", std::nullopt, session));
    accounts().user(session.userID)["integrations"]["strava"] = Json {{"state", "connected"}};
    testing_support::await(client->updateStravaSettings(true, true, session));
    LocalIntervalsIcuRepository repository {store};
    repository.setConnected(true);
    auto uploader = std::make_shared<IntervalsUploader>(repository, history, store, sync, testing_support::directClient(*backend),
                                                        std::shared_ptr<const Clock>(scheduler, &scheduler->clock()));

    auto trainer = std::make_shared<FakeTrainerService>();
    trainer->connect("wahoo-kickr-4e21");
    ActiveRideController::Services rideServices;
    rideServices.trainer = trainer;
    rideServices.recorder = std::make_shared<RideRecorder>(folder);
    rideServices.history = history;
    rideServices.sessionStore = std::make_shared<RideSessionStore>(store);
    rideServices.velmoraSync = sync;
    rideServices.uploader = uploader;
    rideServices.scheduler = scheduler.get();
    auto ride = std::make_unique<ActiveRideController>(std::move(rideServices));

    Workout workout;
    workout.name = "Two minutes";
    workout.blocks = {WorkoutBlock::steady(60, 0.6), WorkoutBlock::steady(60, 0.8)};
    ride->start(workout, 250, false, std::nullopt, std::nullopt, true);
    EXPECT_FALSE(ride->isSimulation());
    const std::string id = ride->session()->rideID;
    for (int second = 0; second < 130 && ride->status() == ActiveRideController::Status::active; ++second) {
        TrainerSample sample;
        sample.powerWatts = 180;
        sample.cadenceRPM = 88;
        trainer->samplePublisher.send(sample);
        scheduler->advance(1.0);
    }
    ASSERT_EQ(ride->status(), ActiveRideController::Status::complete);
    EXPECT_FALSE(ride->pendingReviewIDs().contains(id)); // ran to its end: kept

    // The account upload, then the forward to Intervals.icu.
    advanceUntil(5, [&] {
        const auto entry = sync->entry(id);
        return entry && entry->activityID && uploader->state(id).kind == RideUploadStatus::RideState::Kind::uploaded;
    });
    const std::string activity = *sync->entry(id)->activityID;
    EXPECT_TRUE(services.intervalsUploads("i77").contains(activity));
    EXPECT_EQ(services.intervalsUploads("i77").size(), 1u);

    // Strava took it on its own; the ride's export shows it.
    run(sync->refreshStravaExport(id));
    ASSERT_TRUE(sync->stravaExports().contains(id));
    EXPECT_EQ(sync->stravaExports().at(id).status, VelmoraStravaExport::Status::uploaded);
    EXPECT_EQ(backend->section("activities")["items"][activity]["strava"]["status"], "uploaded");
    ride.reset();
}

} // namespace
} // namespace tarvik
