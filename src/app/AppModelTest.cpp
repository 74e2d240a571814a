/*
 * Builds rider models over fakes and a clock moved by hand, and checks the bootstrap, the reload,
 * the library seeding, the shutdown and the ride requests. A model from make() is still loading;
 * advance(0) runs the work already due, which is why the tests call it before they look at the
 * phase. What the bootstrap should find has to be written to the store before that. Tests that
 * need two models replace the memory space in between, while the fake library and its request
 * counter carry on.
 */
#include "app/AppModel.h"

#include "app/tests/AppModelTestFixture.h"

namespace tarvik {
namespace {

TEST_F(AppModelTest, AFreshModelIsLoadingUntilItsBootstrapHasRun)
{
    auto model = make();
    EXPECT_EQ(model->phase(), AppModel::Phase::loading);
    EXPECT_TRUE(model->ftpHistory().entries.empty());
    EXPECT_EQ(model->riderDetails(), RiderDetails {});
    EXPECT_FALSE(model->startupMessage());
    EXPECT_FALSE(model->isShutDown());
    EXPECT_FALSE(model->historyWarm());
    EXPECT_NE(model->gamepads(), nullptr);

    advance(0);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    EXPECT_TRUE(model->historyWarm());
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().refreshConnections, 1);
    // Only the work an idle model keeps scheduled may be left, so a timer left over from the
    // bootstrap would fail here.
    EXPECT_EQ(scheduler->pendingCount(), testing_support::idleWork(*model));
}

// One row of stored state with the outcome expected of it. A nullopt in onboarding or details
// means that key is not written at all, which is a different case from a stored text.
struct ReloadCase {
    const char* name;
    std::optional<std::string> onboarding; // the stored completion mark
    std::optional<std::string> details;    // the stored details text
    bool ftpEntry;
    bool ftpUnreadable;
    AppModel::Phase phase;
    std::optional<std::string> message;
};

class AppModelReload : public AppModelTest, public testing::WithParamInterface<ReloadCase> {};

TEST_P(AppModelReload, ThePhaseAndMessageFollowWhatIsStored)
{
    const auto& c = GetParam();
    if (c.onboarding)
        store().write(AppModel::onboardingCompletedKey, *c.onboarding);
    if (c.details)
        store().write(RiderDetails::key, *c.details);
    if (c.ftpEntry)
        recordFTP(250);
    // Has to come after recordFTP, because it replaces the history text holding the entry just
    // recorded. That is why the last check expects 0 entries when both FTP flags are set.
    if (c.ftpUnreadable)
        store().write(UserDefaultsFTPRepository::historyKey, "not json");
    auto model = make();
    advance(0);
    EXPECT_EQ(model->phase(), c.phase);
    EXPECT_EQ(model->startupMessage(), c.message);
    EXPECT_EQ(model->ftpHistory().entries.size(), c.ftpEntry && !c.ftpUnreadable ? 1u : 0u);
}

const std::string unreadableDetails = AppModel::unreadableDetailsText;
const std::string unreadableFTP = AppModel::unreadableFTPText;

// Ready needs both a stored completion mark and a readable FTP entry. Damaged details send even an
// onboarded rider back to onboarding, and when details and FTP are both unreadable the FTP message
// is the one shown. The closing lambda names each test after its row, so the names must be unique
// and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    , AppModelReload,
    testing::Values(
        ReloadCase {"OnboardedWithAnFTPIsReady", "1", std::nullopt, true, false, AppModel::Phase::ready, std::nullopt},
        ReloadCase {"OnboardedWithoutAnFTPOnboards", "1", std::nullopt, false, false, AppModel::Phase::onboarding,
                    std::nullopt},
        ReloadCase {"AnEmptyMarkCountsAsOnboarded", "", std::nullopt, true, false, AppModel::Phase::ready, std::nullopt},
        ReloadCase {"NoMarkOnboards", std::nullopt, std::nullopt, true, false, AppModel::Phase::onboarding, std::nullopt},
        ReloadCase {"DamagedDetailsOnboardWithTheirMessage", "1", "{not json", true, false, AppModel::Phase::onboarding,
                    unreadableDetails},
        ReloadCase {"AnUnreadableFTPWinsOverDamagedDetails", "1", "{not json", true, true, AppModel::Phase::onboarding,
                    unreadableFTP},
        ReloadCase {"AnUnreadableFTPOnboardsEvenWhenOnboarded", "1", std::nullopt, true, true,
                    AppModel::Phase::onboarding, unreadableFTP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppModelTest, AReloadWithoutProblemsClearsAnEarlierMessageAndReadsTheDetails)
{
    store().write(RiderDetails::key, R"({"firstName":"Anna","lastName":"Berg","country":"SI"})");
    store().write(AppModel::profilePulledAccountKey, "anna");
    auto model = make();
    advance(0);
    // Set after the bootstrap, so only the explicit reload below can have cleared it.
    model->setStartupMessage("Your recovered ride is in History.");
    model->reload();
    EXPECT_FALSE(model->startupMessage());
    EXPECT_EQ(model->riderDetails().firstName, "Anna");
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
}

// Follows the maximum through its sources: 190 with neither a maximum nor a birthday, then the
// stated 180, then 220 minus the age.
TEST_F(AppModelTest, TheRiderDetailsSetTheZonesMaximumHeartRateOnEveryWrite)
{
    auto model = make();
    QSignalSpy changes(model.get(), &AppModel::riderDetailsChanged);
    RiderDetails details;
    details.firstName = "Anna";
    model->setRiderDetails(details);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 190);
    details.maxHeartRate = 180;
    model->setRiderDetails(details);
    // The same details again: the signal count stays at two, one for the first name and one for
    // the maximum of 180.
    model->setRiderDetails(details);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 180);

    // An equal write still brings the zones back in line.
    model->environment().trainingZones->setMaxHeartRate(170);
    model->setRiderDetails(details);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 180);

    // With the stated maximum gone the age decides. A rider born in June 1990 is still 35 in May
    // 2026, so the result is 185.
    details.maxHeartRate.reset();
    details.dateOfBirth = "1990-06-15"; // the test clock stands in May 2026, before the birthday
    model->setRiderDetails(details);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 220 - 35);
}

TEST_F(AppModelTest, AFilledLibraryCacheIsNotSyncedAndAnEmptyOneIsSeededBeforeTheGate)
{
    // One cached row is enough for the bootstrap to make no library request.
    LibraryCacheRepository {space.store}.replace({RemoteWorkoutRow {.id = "old", .content = "<workout_file/>"}});
    auto filled = make();
    advance(0);
    EXPECT_EQ(environments.library->requests, 0);

    // A new space gives the second model an empty cache. The counter is shared, but the first
    // model left it at 0, so the 1 below belongs to the second model.
    space = testing_support::TestEnvironment::memorySpace();
    // The answer takes one virtual second, which makes the wait visible: still loading after
    // advance(0), onboarding once the second has passed.
    environments.library->seconds = 1.0;
    auto empty = make();
    advance(0);
    EXPECT_EQ(environments.library->requests, 1);
    EXPECT_EQ(empty->phase(), AppModel::Phase::loading);
    advance(1.0);
    EXPECT_EQ(empty->phase(), AppModel::Phase::onboarding);
    EXPECT_FALSE(LibraryCacheRepository {space.store}.isEmpty());
}

TEST_F(AppModelTest, ASlowLibraryHoldsTheLaunchForItsLimitAndStillFillsTheCache)
{
    environments.library->seconds = 20.0;
    auto model = make();
    advance(0);
    // Stops 0.01 s short of the limit, where the model must still be loading; the next 0.01 s
    // reaches the limit and opens the first screen with the cache still empty.
    advance(AppModel::librarySeedLimit - 0.01);
    EXPECT_EQ(model->phase(), AppModel::Phase::loading);
    advance(0.01);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    EXPECT_TRUE(LibraryCacheRepository {space.store}.isEmpty());
    // Reaching the limit ends the wait, not the request, so the rows still arrive once the 20
    // seconds are over.
    advance(20.0);
    EXPECT_FALSE(LibraryCacheRepository {space.store}.isEmpty());
}

TEST_F(AppModelTest, AFailedSeedingOrAnUnreadableCacheStillReachesTheFirstScreen)
{
    environments.library->fails = true;
    auto offline = make();
    advance(0);
    EXPECT_EQ(offline->phase(), AppModel::Phase::onboarding);

    space = testing_support::TestEnvironment::memorySpace();
    store().write(LibraryCacheRepository::key, "{}");
    auto damaged = make();
    advance(0);
    EXPECT_EQ(damaged->phase(), AppModel::Phase::onboarding);
    // The counter covers both models, so only one of them asked the library.
    EXPECT_EQ(environments.library->requests, 1);
}

TEST_F(AppModelTest, ShutdownReleasesTheGamepadsAndStopsTheConnector)
{
    auto fake = std::make_shared<FakeTrainerService>();
    trainer = fake;
    auto model = make();
    advance(0);
    const int stopsBefore = fake->scanStops;
    model->shutdown();
    EXPECT_TRUE(model->isShutDown());
    // The pointer is set before shutdown and null after it, so code that may run late has to check
    // it.
    EXPECT_EQ(model->gamepads(), nullptr);
    EXPECT_FALSE(model->trainerConnector().isScanning());
    EXPECT_GE(fake->scanStops, stopsBefore);
}

TEST_F(AppModelTest, TheRidersControllerRidesOverTheEnvironmentAndHoldsARestoredRideForTheWorld)
{
    // Set up before the model, so the ride controller finds its storage in place. Locals are
    // destroyed in reverse order, so the model pointer goes before the folder.
    testing_support::RideStorageFolder storage(environments);
    store().write(LocalRiderProfileRepository::riderWeightKey, "82");
    auto model = make();
    advance(0);
    auto& ride = model->activeRide();
    EXPECT_TRUE(ride.holdsRestoredRideForWorld());
    EXPECT_TRUE(AppScreen(*model, {}).showsSignIn);

    // A ride that begins takes the sign-in away at once.
    QSignalSpy screens(model.get(), &AppModel::screenChanged);
    testing_support::startRide(ride, *environments.trainer);
    advance(0);
    ASSERT_EQ(ride.status(), ActiveRideController::Status::active);
    // The sign-in shows only while the ride is idle, so leaving idle changes the screen, and it
    // must be reported exactly once.
    EXPECT_EQ(screens.count(), 1);
    EXPECT_FALSE(AppScreen(*model, {}).showsSignIn);
    // The record the next launch recovers from is in the rider's own store.
    const auto record = RideSessionStore(space.store).load();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->rideID, ride.session()->rideID);
    EXPECT_EQ(record->riderWeightKG, 82.0);
}

TEST_F(AppModelTest, TheShellsRideRequestsReachTheController)
{
    testing_support::RideStorageFolder storage(environments);
    auto model = make();
    advance(0);
    auto& ride = model->activeRide();
    auto& fake = *environments.trainer;
    testing_support::startRide(ride, fake);
    advance(0);
    ASSERT_TRUE(ride.engineStarted());
    advance(3.5);

    model->markRideForeground();
    EXPECT_EQ(ride.lastRideClockAt(), scheduler->now());

    // The mode is read first and compared with itself after the toggle, so the test does not
    // depend on which mode a ride starts in.
    const bool erg = ride.state()->ergEnabled;
    model->shiftRide(ShiftInput::toggleErg());
    advance(0);
    EXPECT_NE(ride.state()->ergEnabled, erg);

    model->pauseRideForSleep();
    advance(0);
    EXPECT_TRUE(ride.state()->isPaused);
    // Saves the ride on request. The stored record must then agree with the live state on both the
    // pause and the elapsed time.
    model->flushRideAtRiskMoment();
    const auto record = RideSessionStore(space.store).load();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isPaused);
    EXPECT_EQ(record->lastElapsed, ride.state()->elapsed);

    // After a wake the trainer that went away is asked for again.
    fake.trainerID.reset();
    // The id was cleared as well, so finding "kickr" below shows that the reconnect request itself
    // named the trainer.
    fake.connectionPublisher.send(TrainerConnection::disconnected);
    advance(0);
    model->reconnectRideTrainer();
    EXPECT_EQ(fake.connectionState(), TrainerConnection::connected);
    EXPECT_EQ(fake.trainerID, std::optional<std::string>("kickr"));
}

TEST_F(AppModelTest, AReconnectWithoutATrainerToAskForIsOnlyLogged)
{
    auto model = make();
    advance(0);
    // No ride was started and no trainer connected, so this request and the two after it must
    // leave both the trainer and the ride as they were.
    model->reconnectRideTrainer();
    model->pauseRideForSleep();
    model->flushRideAtRiskMoment();
    EXPECT_EQ(environments.trainer->connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::idle);
}

} // namespace
} // namespace tarvik
