/*
 * Drives an AppModel through sign-in, launch, shutdown and ride sending on virtual time, and
 * checks what it remembers, sends and shows. A test prepares stores, backend or trainer first and
 * makes the model afterwards, since the launch reads them. Coroutines then move on as the test
 * calls advance: a step of 0 runs what is due now, a longer one lets timers expire. Outcomes are
 * read from the model, from the requests the local backend recorded and from the key-value stores.
 * HistoryCache is reached through static calls and shared between tests, so a test that swaps its
 * background runner puts the thread pool's back at its end.
 */
#include "app/AppModel.h"

#include "app/tests/AppModelTestFixture.h"

namespace tarvik {
namespace {

// The account: its rides, its check, the reports it is sent, its services, the demo devices and the launch.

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
        // Never reached, yet a co_return in the body is what makes this function a coroutine. The
        // exception therefore travels inside the task and surfaces where the task is awaited, not
        // at the call.
        co_return VelmoraActivity {};
    }
};

TEST_F(AppModelTest, ShutdownForgetsTheCachedAccountRides)
{
    auto model = make();
    advance(0);
    // The lambda captures nothing, so the coroutine does not depend on the lambda object once it
    // has started. Its handle is dropped at once and the next advance lets the refresh finish.
    TaskHandle<>::start([]() -> QCoro::Task<> { co_await HistoryCache::refresh(std::make_shared<OnePageRemote>()); });
    advance(0);
    // Without this check the last expectation would also pass if the refresh had stored nothing.
    ASSERT_TRUE(HistoryCache::remote());
    model->shutdown();
    EXPECT_FALSE(HistoryCache::remote());
}

// A backend whose every answer takes `seconds` of virtual time and then fails as a lost
// connection does: a profile pass that outlasts the account check's limit.
class SlowBackend final : public UrlDataLoading {
public:
    // Keeps a reference to the scheduler, so the scheduler must outlive the backend and every
    // request still sleeping on it.
    SlowBackend(Scheduler& scheduler, double seconds) : scheduler(scheduler), seconds(seconds) {}
    QCoro::Task<HttpReply> data(HttpRequest) override
    {
        // The sleep takes no cancel token, so a caller that gives up does not shorten it: the
        // request stays open for its full time.
        co_await sleepFor(scheduler, seconds);
        throw VelmoraTransportError("The network connection was lost.");
    }

private:
    Scheduler& scheduler;
    double seconds;
};

TEST_F(AppModelTest, TheAccountCheckEndsWithTheCheckOrAfterItsLimit)
{
    // Replaced before the model is made, so that the profile pass runs on the slow client. With 60
    // s for an answer, no request can finish inside the 5 s the account check may take.
    backend = std::make_shared<VelmoraClient>(QUrl(QStringLiteral("https://backend.test/")),
                                              std::make_shared<SlowBackend>(*scheduler, 60));
    auto model = make();
    advance(0);
    signIn(*model);
    EXPECT_TRUE(model->checkingAccount());
    EXPECT_EQ(model->property("screenContent").toString(), QStringLiteral("checkingAccount"));

    // The after-sign-in action waits for the check: it is taken as done after 5 s.
    model->velmoraSync().afterSignIn();
    // 4.9 s and then 0.1 s bracket the limit of 5 s: still checking just before it, done exactly
    // at it.
    advance(4.9);
    EXPECT_TRUE(model->checkingAccount());
    advance(0.1);
    EXPECT_FALSE(model->checkingAccount());
    // The account counts as checked although no profile answer has come yet; a slow server must
    // not hold the rider on the checking screen. Onboarding has not been finished here, so that is
    // the screen that follows.
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
    EXPECT_EQ(model->property("screenContent").toString(), QStringLiteral("onboarding"));

    // A check recorded meanwhile ends the wait at once.
    model->setCheckedAccount(std::nullopt);
    model->velmoraSync().afterSignIn();
    // Recorded by hand while the second wait is open. The following step of 0 s lets the wait
    // notice it without any time passing, so the limit cannot be what ended it.
    model->setCheckedAccount("anna");
    advance(0);
    // Only the slow profile pass is left; it ends on its own, one slow request after another.
    for (int i = 0; i < 10 && model->syncingProfile(); ++i)
        advance(60);
    // The loop is bounded at ten steps of 60 s, so a pass that never ends fails here and does not
    // hang the test.
    EXPECT_FALSE(model->syncingProfile());
    // Only the timers an idle model keeps may be left. A limit timer that outlived its wait, the
    // one ended early included, would show as one more.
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
    // Awaits the check directly with a token of the test's own, so that the caller can give up
    // before the limit.
    auto check = TaskHandle<>(model->awaitAccountCheck(5.0, layer.token()));
    advance(2);
    layer.cancel();
    // Cancelling only makes the waiting coroutine ready; this step lets it run to its end.
    advance(0);
    EXPECT_TRUE(check.isFinished());
    // Takes the time since the wait began to 2 + 4 = 6 s, past its 5 s limit. Had the limit
    // survived the cancellation, it would have marked the account as checked by now.
    advance(4);
    EXPECT_TRUE(model->checkingAccount());
    EXPECT_FALSE(model->checkedAccount());
    // Lets the slow profile pass come to its end before the test's objects go away.
    for (int i = 0; i < 10 && model->syncingProfile(); ++i)
        advance(60);
}

TEST_F(AppModelTest, ThePendingOnboardingReportIsSentOnceForTheSessionAndKeptWhenItFails)
{
    localbackend::LocalBackend backend;
    const auto reporting = testing_support::directClient(backend);
    backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "a@example.com");
    // Lists the bearer token of each profile PATCH that carries a true onboardingCompleted. Other
    // patches to the same path read as false and are left out, so the size of the list is the
    // number of reports.
    const auto reported = [&backend] {
        std::vector<std::string> users;
        for (const auto& request : backend.requestsTo("PATCH", QStringLiteral("v1/me"))) {
            if (request.json().value("onboardingCompleted", false))
                users.push_back(request.bearer().value_or(""));
        }
        return users;
    };
    // The mark and the stored session are in place before any model exists, as an earlier run of
    // the app would have left them.
    store().write(AppModel::onboardingReportPendingKey, "true");
    space.secure->write(VelmoraSession::key, R"({"token":"t","userID":"anna","email":"a@example.com"})");
    // One failure only: the first model's report is answered with 503, and the next one gets
    // through.
    backend.fail("PATCH", QStringLiteral("v1/me"), localbackend::LocalFault {.status = 503, .afterHandling = false, .times = 1});
    auto failing = AppModel::make(environments(space, reporting), reporting);
    advance(0); // the bootstrap reports
    EXPECT_EQ(reported(), std::vector<std::string> {"t"});
    EXPECT_TRUE(store().read(AppModel::onboardingReportPendingKey));

    // A second model on the same stores plays the next launch. It finds the mark the failed report
    // left behind and sends again, which makes two requests in all, the first refused and the
    // second accepted.
    auto model = AppModel::make(environments(space, reporting), reporting);
    advance(0);
    EXPECT_EQ(reported().size(), 2u);
    EXPECT_EQ(backend.get<localbackend::LocalAccounts>().user("anna")["onboardingCompleted"], true);
    EXPECT_FALSE(store().read(AppModel::onboardingReportPendingKey));
    // The model is passed as an argument and not captured: a coroutine copies its parameters into
    // its own frame, while captures would go with the temporary lambda. With the mark gone,
    // reportOnboarding returns before it sends anything.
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
    // Counts the patches that report onboarding as done; a patch without that field adds 0.
    const auto reports = [&backend] {
        int count = 0;
        for (const auto& request : backend.requestsTo("PATCH", QStringLiteral("v1/me")))
            count += request.json().value("onboardingCompleted", false) ? 1 : 0;
        return count;
    };
    // A baseline taken after the launch, so that only what completing onboarding sends is counted
    // below.
    const int before = reports();
    FTPHistory history;
    // completeOnboarding does nothing while there is no FTP entry, so the rider is given one of
    // 230 W first.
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
    // Written after the model was made: the last expectation holds only if the model looks the
    // mark up when asked and does not rely on what it found at the start.
    store().write(AppModel::trainingPeaksConnectedKey, "true");
    EXPECT_FALSE(model->expectsTrainingPeaks());
    signIn(*model);
    EXPECT_TRUE(model->expectsTrainingPeaks());
}

// One row of the table: who is signed in, how the ride stands, and whether the demo devices must
// still be on afterwards.
struct DemoCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    std::optional<std::string> email; // none: signed out
    ActiveRideController::Status status;
    bool keeps;
};

// Names the account that may keep the demo devices through the process environment, for the length
// of one test.
class AppModelDemoDevices : public AppModelTest, public testing::WithParamInterface<DemoCase> {
protected:
    void SetUp() override
    {
        AppModelTest::SetUp();
        // Spelled with capitals while the first row of the table is all lower case, so a match
        // needs a comparison that ignores case on both sides. The variable belongs to the whole
        // process and is therefore unset again after the test.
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
    // The status is set directly, with no real ride behind it; it is the only thing about a ride
    // these rows vary.
    model->activeRide().setStatus(c.status);
    model->dropDemoDevicesIfNotOffered();
    EXPECT_EQ(demo->demoEnabled(), c.keeps);
}

// The rows cover both reasons to keep the devices. The named account keeps them when idle, also
// when its address comes with blanks and other capitals; any other account keeps them only while a
// ride is active or saving. The signed-out row uses a complete ride, to show that a finished one
// no longer protects them. The prefix is left empty, so the tests carry the plain suite name.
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
    // Keeps the devices with nobody signed in and no ride running, where they would otherwise be
    // dropped.
    environment.demoDevicesRequested = true;
    auto model = AppModel::make(environment, backend);
    advance(0); // the bootstrap asks too
    EXPECT_TRUE(demo->demoEnabled());
}

// Uses the parameterized fixture only for its environment variable. GetParam has no value in a
// plain TEST_F and must not be called here.
TEST_F(AppModelDemoDevices, ALaunchThatAskedForDemoDevicesKeepsThemOnlyForTheReviewAccountOnceSignedIn)
{
    for (const char* email : {"review@tarvik.example", "anna@example.com"}) {
        auto devices = LocalRememberedDevicesRepository(environments.settings);
        auto demo = std::make_shared<DemoDeviceTrainerService>(std::make_shared<FakeTrainerService>(),
                                                               environments.settings, devices, *scheduler);
        // Switched on again in each round, because both rounds work on the same settings and an
        // earlier model may have switched it off.
        demo->setDemoEnabled(true);
        auto environment = environments(space, backend);
        environment.trainer = demo;
        // A weaker wish than demoDevicesRequested: once somebody is signed in, the account
        // decides. The first address keeps the devices and the second loses them.
        environment.demoDevicesAtLaunch = true;
        auto model = AppModel::make(environment, backend);
        advance(0);
        signIn(*model, email);
        model->dropDemoDevicesIfNotOffered(); // as every completed sign-in does
        EXPECT_EQ(demo->demoEnabled(), std::string(email) == "review@tarvik.example") << email;
    }
}

TEST_F(AppModelTest, ATrainerThatIsNotTheDemoServiceIsNeverTouched)
{
    auto fake = std::make_shared<FakeTrainerService>();
    trainer = fake;
    auto model = make();
    model->dropDemoDevicesIfNotOffered();
    advance(0);
    // Compares the pointers, so the model must still hold this very object and not a replacement.
    EXPECT_EQ(model->environment().trainer, fake);
}

TEST_F(AppModelTest, TheLaunchSendsTheQueuedRidesOnceThroughEveryTarget)
{
    auto model = make();
    advance(0);
    // The first sending pass starts after the launch's reload, so a model still loading would make
    // the counts below meaningless.
    ASSERT_NE(model->phase(), AppModel::Phase::loading);
    // The cast is unchecked and relies on the fixture having installed the recording uploader.
    const auto& uploader = static_cast<testing_support::RecordingRideUploader&>(*model->environment().intervalsUploader);
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 1);
    // The launch sends with the immediate run, unlike syncAccount, which uses the periodic one.
    EXPECT_EQ(uploader.runs, std::vector<RideSendRun> {RideSendRun::immediate});

    model->retryRideOutbox();
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 2);
    model->shutdown();
    // After a shutdown the call returns before it starts a pass, so both counts stay at 2.
    model->retryRideOutbox();
    EXPECT_EQ(testing_support::counted(model->velmoraSync()).calls().retryPending, 2);
    EXPECT_EQ(uploader.runs.size(), 2u);
}

TEST_F(AppModelTest, TheLaunchWarmsTheHistoryWithTheTracesOfTheTwentyNewestLocalRides)
{
    HistoryCache::reset();
    // Runs each trace job on the spot in the test's own thread, so no real thread has to be waited
    // for.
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
        // Ride i starts 22 - i days before a fixed moment: ride-100 is 22 days back and ride-121
        // one day. The rides are thus recorded oldest first, and no two share a start.
        const Date start(800000000 - 86400.0 * (22 - i));
        row.startMilliseconds = static_cast<std::int64_t>((start.secondsSinceReferenceDate() + 978307200.0) * 1000);
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        std::vector<RideRecord> records;
        // Half a minute of samples, one a second, with power rising from 150 to 179 W, gives each
        // ride something to draw.
        for (int second = 0; second < 30; ++second) {
            RideRecord record;
            record.timestamp = start.addingSeconds(second + 1);
            record.elapsed = second + 1;
            record.sample.powerWatts = 150 + second;
            recorder.append(record);
            records.push_back(record);
        }
        // The file is closed before the history is told about the ride, so a row marked as
        // finished has its complete data behind it.
        recorder.finalize();
        history->startRecording(row);
        history->finalizeRecording(id, RideSummary::fromRecords(id, "Ride", records, 250, start));
        history->setPendingReview(id, false);
    }
    std::vector<std::string> listed;
    for (const auto& summary : history->listSummaries())
        listed.push_back(summary.id);
    // All 22 must be listed, or the comparison below would not show that the two oldest were left
    // out.
    ASSERT_EQ(listed.size(), 22u);
    environments.history = history;

    auto model = make();
    advance(0);
    // Waits for at most 20 steps of 0.1 s, 2 s of virtual time, and stops as soon as the history
    // is warm.
    for (int i = 0; i < 20 && !model->historyWarm(); ++i)
        advance(0.1);
    ASSERT_TRUE(model->historyWarm());
    std::set<std::string> traced;
    for (const auto& [id, trace] : HistoryCache::localTraces())
        traced.insert(id);
    // Compares whole sets, so a trace too many fails as a missing one does. The expected ids are
    // the first ones of the history's own listing.
    EXPECT_EQ(traced, std::set<std::string>(listed.begin(), listed.begin() + AppModel::warmHistoryCount));

    model->shutdown();
    // The inline runner would otherwise stay in place for the tests that follow.
    HistoryCache::setBackgroundRunner(threadPoolRunner());
    std::filesystem::remove_all(folder);
}

TEST_F(AppModelTest, SignedInTheLaunchWarmsTheAccountHistoryAndWaitsForTheTracesOfItsFirstTwenty)
{
    HistoryCache::reset();
    // The traces are built only when the test lets them: the warm pass must wait for them.
    std::vector<std::function<void()>> building;
    // The runner keeps a reference to the local list of jobs, so it has to be replaced before this
    // test returns.
    HistoryCache::setBackgroundRunner([&building](std::function<void()> job) { building.push_back(std::move(job)); });
    localbackend::LocalBackend backend;
    const auto client = testing_support::directClient(backend);
    backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "a@example.com");
    Json& activities = backend.section("activities");
    std::vector<std::string> newest;
    for (int i = 0; i < 22; ++i) {
        const std::string id = "acct-" + std::to_string(i);
        // Written newest first: acct-0 was created one day ago and acct-21 22 days ago, so the two
        // left out of the expected list are the oldest.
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
    // One request brings the whole first page; the launch does not go on to the older rides.
    EXPECT_EQ(backend.requestsTo("GET", QStringLiteral("v1/activities")).size(), 1u);
    EXPECT_FALSE(model->historyWarm()) << "the traces of those rides are still being drawn";
    // One job is queued for each listed ride and none has run, which is why the history cannot be
    // warm yet.
    ASSERT_EQ(building.size(), newest.size());

    // All but the last trace in: still waiting.
    for (std::size_t i = 0; i + 1 < building.size(); ++i)
        building[i]();
    advance(0);
    EXPECT_FALSE(model->historyWarm());
    // The last job alone makes the difference: 19 finished traces out of 20 still left the launch
    // waiting.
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
