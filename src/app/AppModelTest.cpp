#include "app/AppModel.h"
#include "account/client/DirectBackendLoader.h"
#include "account/client/VelmoraTransportError.h"
#include "localbackend/LocalAccounts.h"

#include "app/AppEnvironmentTestFixture.h"
#include "app/AppScreen.h"
#include "devices/DemoDeviceTrainerService.h"
#include "foundation/Json.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/recording/cache/HistoryCache.h"
#include "foundation/ManualScheduler.h"
#include "foundation/qt/TestApplication.h"
#include "training/UserDefaultsFTPRepository.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace tarvik {
namespace {

class AppModelTest : public testing::Test {
protected:
    void SetUp() override { testApplication(); }

    std::shared_ptr<AppModel> make()
    {
        auto environment = environments(space, backend);
        if (trainer)
            environment.trainer = trainer;
        return AppModel::make(environment, backend);
    }
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    KeyValueStore& store() { return *space.store; }
    void recordFTP(int watts) { UserDefaultsFTPRepository(space.store).record(watts, Date(1000)); }
    void signIn(const AppModel& model, const std::string& email = "anna@example.com")
    {
        model.velmoraSync().acceptSession({"token", "anna", email}, std::nullopt);
    }

    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    std::shared_ptr<TrainerService> trainer;
};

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
    EXPECT_EQ(scheduler->pendingCount(), testing_support::idleWork(*model));
}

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
    model->setStartupMessage("Your recovered ride is in History.");
    model->reload();
    EXPECT_FALSE(model->startupMessage());
    EXPECT_EQ(model->riderDetails().firstName, "Anna");
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
}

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
    model->setRiderDetails(details);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 180);

    // An equal write still brings the zones back in line.
    model->environment().trainingZones->setMaxHeartRate(170);
    model->setRiderDetails(details);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 180);

    details.maxHeartRate.reset();
    details.dateOfBirth = "1990-06-15"; // the test clock stands in May 2026, before the birthday
    model->setRiderDetails(details);
    EXPECT_EQ(model->environment().trainingZones->maxHeartRate(), 220 - 35);
}

TEST_F(AppModelTest, AFilledLibraryCacheIsNotSyncedAndAnEmptyOneIsSeededBeforeTheGate)
{
    LibraryCacheRepository {space.store}.replace({RemoteWorkoutRow {.id = "old", .content = "<workout_file/>"}});
    auto filled = make();
    advance(0);
    EXPECT_EQ(environments.library->requests, 0);

    space = testing_support::TestEnvironment::memorySpace();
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
    advance(AppModel::librarySeedLimit - 0.01);
    EXPECT_EQ(model->phase(), AppModel::Phase::loading);
    advance(0.01);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    EXPECT_TRUE(LibraryCacheRepository {space.store}.isEmpty());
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
    EXPECT_EQ(model->gamepads(), nullptr);
    EXPECT_FALSE(model->trainerConnector().isScanning());
    EXPECT_GE(fake->scanStops, stopsBefore);
}

TEST_F(AppModelTest, TheRidersControllerRidesOverTheEnvironmentAndHoldsARestoredRideForTheWorld)
{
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

    const bool erg = ride.state()->ergEnabled;
    model->shiftRide(ShiftInput::toggleErg());
    advance(0);
    EXPECT_NE(ride.state()->ergEnabled, erg);

    model->pauseRideForSleep();
    advance(0);
    EXPECT_TRUE(ride.state()->isPaused);
    model->flushRideAtRiskMoment();
    const auto record = RideSessionStore(space.store).load();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->isPaused);
    EXPECT_EQ(record->lastElapsed, ride.state()->elapsed);

    // After a wake the trainer that went away is asked for again.
    fake.trainerID.reset();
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
    model->reconnectRideTrainer();
    model->pauseRideForSleep();
    model->flushRideAtRiskMoment();
    EXPECT_EQ(environments.trainer->connectionState(), TrainerConnection::disconnected);
    EXPECT_EQ(model->activeRide().status(), ActiveRideController::Status::idle);
}

// The account's rides: one empty page, at once.
class OnePageRemote final : public RemoteRideHistory {
public:
    QCoro::Task<RemoteHistoryPage> remoteHistoryPage(std::optional<std::string>) override
    {
        co_return RemoteHistoryPage {"anna", {}, std::nullopt};
    }
    QCoro::Task<VelmoraActivity> remoteActivity(std::string) override
    {
        throw MessageError("no activities here");
        co_return VelmoraActivity {};
    }
};

TEST_F(AppModelTest, ShutdownForgetsTheCachedAccountRides)
{
    auto model = make();
    advance(0);
    TaskHandle<>::start([]() -> QCoro::Task<> { co_await HistoryCache::refresh(std::make_shared<OnePageRemote>()); });
    advance(0);
    ASSERT_TRUE(HistoryCache::remote());
    model->shutdown();
    EXPECT_FALSE(HistoryCache::remote());
}

// A backend whose every answer takes `seconds` of virtual time and then fails as a lost
// connection does: a profile pass that outlasts the account check's limit.
class SlowBackend final : public UrlDataLoading {
public:
    SlowBackend(Scheduler& scheduler, double seconds) : scheduler(scheduler), seconds(seconds) {}
    QCoro::Task<HttpReply> data(HttpRequest) override
    {
        co_await sleepFor(scheduler, seconds);
        throw VelmoraTransportError("The network connection was lost.");
    }

private:
    Scheduler& scheduler;
    double seconds;
};

TEST_F(AppModelTest, TheAccountCheckEndsWithTheCheckOrAfterItsLimit)
{
    backend = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://backend.test/")),
                                              std::make_shared<SlowBackend>(*scheduler, 60));
    auto model = make();
    advance(0);
    signIn(*model);
    EXPECT_TRUE(model->checkingAccount());
    EXPECT_EQ(model->property("screenContent").toString(), QStringLiteral("checkingAccount"));

    // The after-sign-in action waits for the check: it is taken as done after 5 s.
    model->velmoraSync().afterSignIn();
    advance(4.9);
    EXPECT_TRUE(model->checkingAccount());
    advance(0.1);
    EXPECT_FALSE(model->checkingAccount());
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
    EXPECT_EQ(model->property("screenContent").toString(), QStringLiteral("onboarding"));

    // A check recorded meanwhile ends the wait at once.
    model->setCheckedAccount(std::nullopt);
    model->velmoraSync().afterSignIn();
    model->setCheckedAccount("anna");
    advance(0);
    // Only the slow profile pass is left; it ends on its own, one slow request after another.
    for (int i = 0; i < 10 && model->syncingProfile(); ++i)
        advance(60);
    EXPECT_FALSE(model->syncingProfile());
    EXPECT_EQ(scheduler->pendingCount(), testing_support::idleWork(*model));
}

TEST_F(AppModelTest, AnAccountCheckGivenUpByItsCallerLeavesTheAccountUnchecked)
{
    backend = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://backend.test/")),
                                              std::make_shared<SlowBackend>(*scheduler, 60));
    auto model = make();
    advance(0);
    signIn(*model);
    ASSERT_TRUE(model->checkingAccount());
    CancelSource layer;
    auto check = TaskHandle<>(model->awaitAccountCheck(5.0, layer.token()));
    advance(2);
    layer.cancel();
    advance(0);
    EXPECT_TRUE(check.isFinished());
    advance(4);
    EXPECT_TRUE(model->checkingAccount());
    EXPECT_FALSE(model->checkedAccount());
    for (int i = 0; i < 10 && model->syncingProfile(); ++i)
        advance(60);
}

TEST_F(AppModelTest, ThePendingOnboardingReportIsSentOnceForTheSessionAndKeptWhenItFails)
{
    localbackend::LocalBackend backend;
    const auto reporting = testing_support::directClient(backend);
    backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "a@example.com");
    const auto reported = [&backend] {
        std::vector<std::string> users;
        for (const auto& request : backend.requestsTo("PATCH", QStringLiteral("v1/me"))) {
            if (request.json().value("onboardingCompleted", false))
                users.push_back(request.bearer().value_or(""));
        }
        return users;
    };
    store().write(AppModel::onboardingReportPendingKey, "true");
    space.secure->write(VelmoraSession::key, R"({"token":"t","userID":"anna","email":"a@example.com"})");
    backend.fail("PATCH", QStringLiteral("v1/me"), localbackend::LocalFault {.status = 503, .afterHandling = false, .times = 1});
    auto failing = AppModel::make(environments(space, reporting), reporting);
    advance(0); // the bootstrap reports
    EXPECT_EQ(reported(), std::vector<std::string> {"t"});
    EXPECT_TRUE(store().read(AppModel::onboardingReportPendingKey));

    auto model = AppModel::make(environments(space, reporting), reporting);
    advance(0);
    EXPECT_EQ(reported().size(), 2u);
    EXPECT_EQ(backend.get<localbackend::LocalAccounts>().user("anna")["onboardingCompleted"], true);
    EXPECT_FALSE(store().read(AppModel::onboardingReportPendingKey));
    [](std::shared_ptr<AppModel> m) -> QCoro::Task<> { co_await m->reportOnboarding(); }(model);
    EXPECT_EQ(reported().size(), 2u); // nothing pending any more
}

TEST_F(AppModelTest, CompletingOnboardingSignedInReportsItOnceAndClearsThePendingMark)
{
    localbackend::LocalBackend backend;
    const auto reporting = testing_support::directClient(backend);
    backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "a@example.com");
    space.secure->write(VelmoraSession::key, R"({"token":"t","userID":"anna","email":"a@example.com"})");
    auto model = AppModel::make(environments(space, reporting), reporting);
    advance(0);
    const auto reports = [&backend] {
        int count = 0;
        for (const auto& request : backend.requestsTo("PATCH", QStringLiteral("v1/me")))
            count += request.json().value("onboardingCompleted", false) ? 1 : 0;
        return count;
    };
    const int before = reports();
    FTPHistory history;
    history.entries = {{230, scheduler->now()}};
    model->setFTPHistory(history);

    model->completeOnboarding();
    advance(0);
    // The mark the launch's report reads is the one written here, so the report goes out now and
    // the mark does not send it again at the next launch.
    EXPECT_EQ(reports() - before, 1);
    EXPECT_EQ(backend.get<localbackend::LocalAccounts>().user("anna")["onboardingCompleted"], true);
    EXPECT_FALSE(store().read(AppModel::onboardingReportPendingKey));
    for (int i = 0; i < 10 && model->syncingProfile(); ++i)
        advance(60);
}

TEST_F(AppModelTest, TheTrainingPeaksSyncIsExpectedOnlySignedInAndConnected)
{
    auto model = make();
    EXPECT_FALSE(model->expectsTrainingPeaks());
    store().write(AppModel::trainingPeaksConnectedKey, "true");
    EXPECT_FALSE(model->expectsTrainingPeaks());
    signIn(*model);
    EXPECT_TRUE(model->expectsTrainingPeaks());
}

struct DemoCase {
    const char* name;
    std::optional<std::string> email; // none: signed out
    ActiveRideController::Status status;
    bool keeps;
};

class AppModelDemoDevices : public AppModelTest, public testing::WithParamInterface<DemoCase> {
protected:
    void SetUp() override
    {
        AppModelTest::SetUp();
        setenv("TarvikReviewAccountEmail", "Review@Tarvik.example", 1);
    }
    void TearDown() override { unsetenv("TarvikReviewAccountEmail"); }
};

TEST_P(AppModelDemoDevices, StayOnlyForTheReviewAccountOrUnderARide)
{
    const auto& c = GetParam();
    auto devices = LocalRememberedDevicesRepository(environments.settings);
    auto demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), environments.settings,
                                                           devices, *scheduler);
    demo->setDemoEnabled(true);
    trainer = demo;
    auto model = make();
    if (c.email)
        signIn(*model, *c.email);
    model->activeRide().setStatus(c.status);
    model->dropDemoDevicesIfNotOffered();
    EXPECT_EQ(demo->demoEnabled(), c.keeps);
}

INSTANTIATE_TEST_SUITE_P(
    , AppModelDemoDevices,
    testing::Values(DemoCase {"TheReviewAccount", "review@tarvik.example", ActiveRideController::Status::idle, true},
                    DemoCase {"TheReviewAccountWithBlanksAndCapitals", " \tREVIEW@tarvik.Example\n",
                              ActiveRideController::Status::idle, true},
                    DemoCase {"AnotherAccount", "anna@example.com", ActiveRideController::Status::idle, false},
                    DemoCase {"SignedOut", std::nullopt, ActiveRideController::Status::complete, false},
                    DemoCase {"AnotherAccountRiding", "anna@example.com", ActiveRideController::Status::active, true},
                    DemoCase {"AnotherAccountSaving", "anna@example.com", ActiveRideController::Status::saving, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppModelTest, ALaunchThatAskedForDemoDevicesKeepsThem)
{
    auto devices = LocalRememberedDevicesRepository(environments.settings);
    auto demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(), environments.settings,
                                                           devices, *scheduler);
    demo->setDemoEnabled(true);
    auto environment = environments(space, backend);
    environment.trainer = demo;
    environment.demoDevicesRequested = true;
    auto model = AppModel::make(environment, backend);
    advance(0); // the bootstrap asks too
    EXPECT_TRUE(demo->demoEnabled());
}

TEST_F(AppModelTest, ATrainerThatIsNotTheDemoServiceIsNeverTouched)
{
    auto fake = std::make_shared<FakeTrainerService>();
    trainer = fake;
    auto model = make();
    model->dropDemoDevicesIfNotOffered();
    advance(0);
    EXPECT_EQ(model->environment().trainer, fake);
}

TEST_F(AppModelTest, TheLaunchSendsTheQueuedRidesOnceThroughEveryTarget)
{
    auto model = make();
    advance(0);
    ASSERT_NE(model->phase(), AppModel::Phase::loading);
    const auto& uploader = static_cast<testing_support::RecordingRideUploader&>(*model->environment().intervalsUploader);
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 1);
    EXPECT_EQ(uploader.runs, std::vector<RideSendRun> {RideSendRun::immediate});

    model->retryRideOutbox();
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 2);
    model->shutdown();
    model->retryRideOutbox();
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 2);
    EXPECT_EQ(uploader.runs.size(), 2u);
}

TEST_F(AppModelTest, TheLaunchWarmsTheHistoryWithTheTracesOfTheTwentyNewestLocalRides)
{
    HistoryCache::reset();
    HistoryCache::setBackgroundRunner([](std::function<void()> job) { job(); });
    const auto folder = std::filesystem::path(::testing::TempDir()) / "app-model-warm-history";
    std::filesystem::remove_all(folder);
    auto history = std::make_shared<InMemoryRideHistory>();
    std::set<std::string> newest;
    for (int i = 0; i < 22; ++i) {
        const std::string id = "ride-" + std::to_string(100 + i);
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Ride";
        const Date start(800000000 - 86400.0 * (22 - i));
        row.startMilliseconds = static_cast<std::int64_t>((start.secondsSinceReferenceDate() + 978307200.0) * 1000);
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        std::vector<RideRecord> records;
        for (int second = 0; second < 30; ++second) {
            RideRecord record;
            record.timestamp = start.addingSeconds(second + 1);
            record.elapsed = second + 1;
            record.sample.powerWatts = 150 + second;
            recorder.append(record);
            records.push_back(record);
        }
        recorder.finalize();
        history->startRecording(row);
        history->finalizeRecording(id, RideSummary::fromRecords(id, "Ride", records, 250, start));
        history->setPendingReview(id, false);
    }
    std::vector<std::string> listed;
    for (const auto& summary : history->listSummaries())
        listed.push_back(summary.id);
    ASSERT_EQ(listed.size(), 22u);
    environments.history = history;

    auto model = make();
    advance(0);
    for (int i = 0; i < 20 && !model->historyWarm(); ++i)
        advance(0.1);
    ASSERT_TRUE(model->historyWarm());
    std::set<std::string> traced;
    for (const auto& [id, trace] : HistoryCache::localTraces())
        traced.insert(id);
    EXPECT_EQ(traced, std::set<std::string>(listed.begin(), listed.begin() + AppModel::warmHistoryCount));

    model->shutdown();
    HistoryCache::setBackgroundRunner(threadPoolRunner());
    std::filesystem::remove_all(folder);
}

TEST_F(AppModelTest, SignedInTheLaunchWarmsTheAccountHistoryAndWaitsForTheTracesOfItsFirstTwenty)
{
    HistoryCache::reset();
    // The traces are built only when the test lets them: the warm pass must wait for them.
    std::vector<std::function<void()>> building;
    HistoryCache::setBackgroundRunner([&building](std::function<void()> job) { building.push_back(std::move(job)); });
    localbackend::LocalBackend backend;
    const auto client = testing_support::directClient(backend);
    backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "a@example.com");
    Json& activities = backend.section("activities");
    std::vector<std::string> newest;
    for (int i = 0; i < 22; ++i) {
        const std::string id = "acct-" + std::to_string(i);
        activities["order"].push_back(id);
        activities["items"][id] = Json {{"id", id},
                                        {"owner", "anna"},
                                        {"status", "ready"},
                                        {"clientActivityId", nullptr},
                                        {"createdAt", json::isoDate(scheduler->now().addingSeconds(-86400.0 * (i + 1)))},
                                        {"metadata", Json {{"name", "Ride " + std::to_string(i)}}}};
        if (i < AppModel::warmHistoryCount)
            newest.push_back(id);
    }
    space.secure->write(VelmoraSession::key, R"({"token":"t","userID":"anna","email":"a@example.com"})");
    auto model = AppModel::make(environments(space, client), client);
    advance(0);

    ASSERT_TRUE(HistoryCache::remote()) << "the account's history was refreshed";
    std::vector<std::string> listed;
    for (const auto& item : HistoryCache::remote()->items)
        listed.push_back(item.id);
    EXPECT_EQ(listed, newest) << "the first page, newest first";
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("v1/activities")).size(), 1u);
    EXPECT_FALSE(model->historyWarm()) << "the traces of those rides are still being drawn";
    ASSERT_EQ(building.size(), newest.size());

    // All but the last trace in: still waiting.
    for (std::size_t i = 0; i + 1 < building.size(); ++i)
        building[i]();
    advance(0);
    EXPECT_FALSE(model->historyWarm());
    building.back()();
    advance(0);
    EXPECT_TRUE(model->historyWarm());
    std::set<std::string> traced;
    for (const auto& [id, trace] : HistoryCache::remoteTraces())
        traced.insert(id);
    EXPECT_EQ(traced, std::set<std::string>(newest.begin(), newest.end()));

    model->shutdown();
    HistoryCache::setBackgroundRunner(threadPoolRunner());
}

} // namespace
} // namespace tarvik
