// A whole ride on a trainer that is not the demo one, in virtual time, against the local backend
// and its Strava, Intervals.icu and TrainingPeaks stand-ins: kept at its end, it goes to the
// account (again after a failed try), on to Intervals.icu through the upload queue, and to Strava
// and TrainingPeaks by the account's automatic export of every ride, where that is on.

#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "devices/FakeTrainerService.h"
#include "integrations/intervals/IntervalsUploader.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalServiceStandIns.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/controller/RideSessionStore.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct ServicesCase {
    const char* name;
    bool accountRefusesFirst;     // the first upload to the account fails; the retry sends it
    bool trainingPeaksTakesRides; // TrainingPeaks' "Upload new rides automatically"
};

class RideToConnectedServicesTest : public testing_support::VelmoraRideSyncTest, public ::testing::WithParamInterface<ServicesCase> {};

TEST_P(RideToConnectedServicesTest, AKeptRideReachesEveryServiceThatTakesEveryRide)
{
    const ServicesCase& c = GetParam();
    auto sync = std::shared_ptr<VelmoraRideSync>(make(true));
    const VelmoraSession session = signIn(*sync);
    accounts().user(session.userID)["integrations"]["trainingpeaks"] =
        Json {{"state", "connected"},
              {"settings", Json {{"autoUpload", c.trainingPeaksTakesRides}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}}}};
    if (c.accountRefusesFirst)
        backend->fail("POST", QStringLiteral("v1/activities/upload-init"), localbackend::LocalFault {.status = 503, .times = 1});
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

    if (c.accountRefusesFirst) {
        // The rider's 30 s sync pass after the refusal, as the app's loop runs it.
        advanceUntil(5, [&] { return sync->entry(id) && sync->entry(id)->retryAfter; });
        ASSERT_FALSE(sync->entry(id)->activityID);
        scheduler->advance(30);
        run(sync->retryPending());
        run(uploader->retryPending(RideSendRun::periodic));
    }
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

    // TrainingPeaks took it as the backend processed it, when it takes every ride.
    const Json toTrainingPeaks = backend->get<localbackend::LocalServiceStandIns>().trainingPeaksUploads(session.userID);
    if (c.trainingPeaksTakesRides) {
        ASSERT_TRUE(toTrainingPeaks.contains(activity)) << toTrainingPeaks.dump();
        EXPECT_EQ(toTrainingPeaks[activity]["status"], "uploaded");
    } else {
        EXPECT_TRUE(toTrainingPeaks.empty()) << toTrainingPeaks.dump();
    }
    EXPECT_EQ(toTrainingPeaks.size(), c.trainingPeaksTakesRides ? 1u : 0u);
    ride.reset();
}

INSTANTIATE_TEST_SUITE_P(Rides, RideToConnectedServicesTest,
                         ::testing::Values(ServicesCase {"AtOnce", false, true}, ServicesCase {"AfterARetry", true, true},
                                           ServicesCase {"TrainingPeaksOnlyWhenAsked", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tarvik
