// The Intervals.icu and TrainingPeaks page models against the local backend and its service
// stand-ins: connection states and what the page says for each, connect and disconnect, planned
// workouts, the athlete profile with its pull, settings that change once the account took them,
// and a ride whose upload fails and is sent again.

#include "account/client/DirectBackendLoader.h"
#include "account/client/ServicePageBrowser.h"
#include "account/sync/VelmoraRideSync.h"
#include "app/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/TestApplication.h"
#include "integrations/connect/AccountIntegrationModel.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "integrations/pages/DeskIntervalsPage.h"
#include "integrations/pages/DeskTrainingPeaksPage.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalIntegrations.h"
#include "localbackend/LocalServiceStandIns.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <filesystem>

namespace tarvik {
namespace {

using testing_support::ServicePageBrowser;

localbackend::LocalFault answering(int status, int times = -1)
{
    localbackend::LocalFault fault;
    fault.status = status;
    fault.times = times;
    return fault;
}

// One steady block of 600 seconds. The TrainingPeaks page takes its planned duration from this
// text, so changing the block changes what the connect test expects.
const std::string zwo =
    "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"600\" Power=\"0.9\"/></workout></workout_file>";

// One opened rider over the local backend, with a ride history that reaches the account.
class IntegrationPageTest : public testing::Test {
protected:
    // Sets the app up in the order its parts need. The account is adopted with the same three
    // values that signIn() presents later, and the onboarding key is stored before the model is
    // made, so the model finds it from the start. model is null until this has run.
    void SetUp() override
    {
        testApplication();
        // The folder carries the test's name and is emptied first, so ride files left by a run
        // that broke off are not picked up.
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("pages-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        space.store->write(AppModel::onboardingCompletedKey, "1");
        AppEnvironment environment = environments(space, client);
        environment.rideHistory = history;
        environment.velmoraSync = std::make_shared<VelmoraRideSync>(space.secure, space.store, history, client, scheduler);
        // The lambda below holds the sync weakly, so the Intervals.icu service does not keep it
        // alive. Once the sync is gone the service gets no session, the same as when nobody is
        // signed in.
        std::weak_ptr<VelmoraRideSync> weak = environment.velmoraSync;
        environment.intervalsService = std::make_shared<ServerIntervalsIcuService>(
            client, [weak]() -> std::optional<VelmoraSession> {
                const auto held = weak.lock();
                return held ? held->session() : std::nullopt;
            },
            environment.intervalsRepository, space.store);
        model = AppModel::make(environment, client);
        // Lets work that was queued while the model was made run before the test begins.
        advance();
    }
    void TearDown() override
    {
        // The model is shut down before its ride files are removed. Passing an error code keeps a
        // failed removal from throwing out of the teardown.
        model->shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Advancing by 0 runs what is already due without letting time pass, then Qt delivers its
    // pending events. The clock therefore still shows the same moment afterwards, on which the
    // date checks rely.
    void advance()
    {
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    // Signed in, with the work a sign-in starts in the app run to its end.
    void signIn()
    {
        model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
        // One finished step may queue the next, on the scheduler or in Qt's event loop, so a
        // single round is not enough. Fifty rounds is a fixed number; the loop does not ask
        // whether work is left.
        for (int i = 0; i < 50; ++i)
            advance();
    }
    // Waits in real time, up to 30 seconds, because the manual clock stands still. Each round
    // gives Qt up to 5 ms and then runs scheduler work that is due. ASSERT_TRUE leaves only this
    // helper: after a timeout the calling test goes on, so its later checks may fail as a result
    // of the first.
    void pumpUntil(const std::function<bool()>& done)
    {
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            scheduler->runDue();
        }
        ASSERT_TRUE(done()) << "gave up waiting";
    }
    // Runs a task to its end and drops its result. A task that threw counts as finished as well
    // and is not reported here, so use failed() where a throw matters.
    template<typename T>
    void run(QCoro::Task<T> task)
    {
        auto handle = TaskHandle<T>(std::move(task));
        pumpUntil([&] { return handle.isFinished(); });
    }
    // For calls that return a handle to work already under way, such as setShowWorkouts() and
    // disconnect() on the integrations model.
    void finish(const TaskHandle<>& handle)
    {
        pumpUntil([&] { return handle.isFinished(); });
    }
    // Runs a task that may throw; whether it did.
    bool failed(QCoro::Task<> task)
    {
        auto handle = TaskHandle<>(std::move(task));
        pumpUntil([&] { return handle.isFinished(); });
        return handle.hasFailed();
    }
    // A live reference into the backend's account. Writing through it changes what the next
    // request is answered, but not what a page has already read.
    Json& user() { return backend.get<localbackend::LocalAccounts>().user("anna"); }
    // The calendar day of the manual clock plus offset times 86400 seconds, so day(7) lies 604800
    // seconds ahead.
    std::string day(int offset = 0) const
    {
        return CalendarDay::string(scheduler->now().addingSeconds(86400.0 * offset), Calendar::systemLocal(2));
    }
    // Counts the recorded requests for one route. The path is the route as the backend spells it,
    // placeholders included, as in v1/integrations/{provider}/profile. A check for 0 proves
    // something only when that spelling is right.
    std::size_t calls(const char* method, const char* path) const
    {
        return backend.requestsTo(method, QString::fromLatin1(path)).size();
    }
    // A ride finished and kept as the app keeps one.
    void addRide(const std::string& id)
    {
        // A ride lives in two places, a data file written by the recorder and a row in the
        // history. They are tied together by the id and by the path that begin() returns.
        RideRecorder recorder(folder);
        RecordingRide row;
        row.id = id;
        row.name = "Morning ride";
        // The second term is the 800000000 of start below, in milliseconds. Change both together,
        // or the row and its samples will disagree about when the ride began.
        row.startMilliseconds = 978307200000LL + 800000000000LL;
        row.dataPath = recorder.begin(id, row.startMilliseconds).string();
        row.ftp = 250;
        std::vector<RideRecord> records;
        const Date start(800000000);
        // Sixty samples, one a second, at a steady 200 W. Both times use i + 1, so elapsed runs
        // from 1 to 60 and the last sample lies 60 seconds after the start.
        for (int i = 0; i < 60; ++i) {
            RideRecord r;
            r.timestamp = start.addingSeconds(i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
            records.push_back(r);
        }
        // The recording is closed first; the summary is then computed from the records kept in
        // memory, not read back from the file.
        recorder.finalize();
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, "Morning ride", records, 250, start);
        history->finalizeRecording(id, summary);
        // Clears the review flag, so the ride does not count as one still waiting for the rider's
        // decision.
        history->setPendingReview(id, false);
    }

    // Order matters here: the client and the browser are built from backend, and environments from
    // scheduler, so these must come first. Members are destroyed in reverse, so the fixture lets
    // go of model before the things it was built on.
    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<InMemoryRideHistory> history = std::make_shared<InMemoryRideHistory>();
    std::shared_ptr<ServicePageBrowser> browser = std::make_shared<ServicePageBrowser>(backend);
    std::filesystem::path folder;
    std::shared_ptr<AppModel> model;
};

// ---------------------------------------------------------------- Intervals.icu

class DeskIntervalsPageTest : public IntegrationPageTest {
protected:
    // This replaces the base SetUp(), so it has to call it, or there would be no model. The
    // athlete i77 and its key are what connectByKey(), plan() and the revoked key in the card test
    // refer to.
    void SetUp() override
    {
        IntegrationPageTest::SetUp();
        backend.get<localbackend::LocalIntegrations>().addIntervalsAthlete("i77", "anna-key");
    }
    // Builds a new integrations model and a new page on the same app and account. The page gets a
    // plain pointer to the integrations model, so the two are always made together. Without a
    // browser only the API key is left as a way to connect.
    void make(bool withBrowser = true)
    {
        integrations = std::make_unique<IntegrationsViewModel>(LocalIntervalsIcuRepository {space.store}, nullptr,
                                                               &model->velmoraSync(), client,
                                                               withBrowser ? browser : nullptr);
        page = std::make_unique<DeskIntervalsPage>(integrations.get(), model);
    }
    // Saves the key registered in SetUp() and then reads the connections back, so the model holds
    // what the account says. The tests sign in before calling it, since the connection is kept by
    // the account.
    void connectByKey()
    {
        run(integrations->save("anna-key"));
        run(integrations->loadConnections());
        ASSERT_TRUE(integrations->connected());
    }
    // Plans a workout at the service, not in the app, so the page sees it only by reading. The
    // start is a day and a time without a zone, and the time can be set to place two workouts on
    // one day.
    void plan(const std::string& id, int offset, const std::string& name, const char* time = "T09:00:00")
    {
        backend.get<localbackend::LocalIntegrations>().planIntervalsEvent(
            "i77", Json {{"id", id}, {"startDateLocal", day(offset) + time}, {"name", name}, {"durationS", 3600}, {"tss", 55}}, zwo);
    }
    // Reaching the entry this way adds it when it is absent, so a test that wants to know whether
    // it exists has to ask with contains().
    Json& intervals() { return user()["integrations"]["intervals"]; }

    // Declared before page so that it is destroyed after it, as the page points into it.
    std::unique_ptr<IntegrationsViewModel> integrations;
    std::unique_ptr<DeskIntervalsPage> page;
};

TEST_F(DeskIntervalsPageTest, TheConnectCardFollowsTheConnectionState)
{
    struct Case {
        const char* name;
        bool browserSignIn;
        bool reconnect;
        const char* title;
        const char* note;
        const char* signIn;
    };
    // The cases run on one account, and the last one leaves a connection behind. It has to stay
    // last, because the first two expect the card of a rider who is not connected.
    const std::vector<Case> cases {
        {"key only", false, false, "Connect",
         "Sign in with Intervals.icu, or paste the personal API key from Intervals.icu › Settings › Developer settings. "
         "Your tarvik account keeps the connection, so every device you sign in on is connected.",
         "Connect with Intervals.icu"},
        {"browser too", true, false, "Connect",
         "Sign in with Intervals.icu. Your tarvik account keeps the connection, so every device you sign in on is connected.",
         "Connect with Intervals.icu"},
        {"reconnect", true, true, "Reconnect Intervals.icu",
         "Intervals.icu stopped accepting requests from tarvik. Reconnect to get planned workouts and uploads going again.",
         "Connect with Intervals.icu"},
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        make(c.browserSignIn);
        if (c.reconnect) {
            connectByKey();
            // The account does not notice a revoked key by itself. The refused read of planned
            // workouts brings it to light, and only then does loading the connections give the
            // reconnect state.
            backend.get<localbackend::LocalIntegrations>().revokeIntervalsKey("i77");
            run(page->loadPlanned());
            run(integrations->loadConnections());
            ASSERT_EQ(integrations->intervalsState(), IntegrationState::reconnectRequired);
        }
        EXPECT_EQ(page->connectCard().title, c.title);
        EXPECT_EQ(page->connectCard().note, c.note);
        // Unlike the title, the sign-in button keeps its words in the reconnect case.
        EXPECT_EQ(page->signInButton(), c.signIn);
        EXPECT_EQ(page->keyButton(), "Connect");
    }
}

TEST_F(DeskIntervalsPageTest, AKeyOfBlanksOrOneTypedWhileConnectingCannotBeSaved)
{
    make();
    // Blanks alone are no key, while blanks around a key, as a paste may bring, do not stand in
    // the way.
    EXPECT_FALSE(page->canSave(" \n\t "));
    EXPECT_TRUE(page->canSave(" anna-key\n"));
    // Sets the busy flag by hand, with no request under way. Saving has to be refused although the
    // key itself is fine, and both buttons have to show the wait.
    integrations->account().setConnecting(true);
    EXPECT_FALSE(page->canSave("anna-key"));
    EXPECT_EQ(page->signInButton(), "Connecting…");
    EXPECT_EQ(page->keyButton(), "Connecting…");
}

TEST_F(DeskIntervalsPageTest, ConnectedThePageReadsTheWeeksWorkoutsInDateOrderAndTheAthlete)
{
    signIn();
    make();
    // Three answers in turn: a dash while there is no connection, a reading line once connected,
    // and the value after the read.
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
    connectByKey();
    intervals()["profile"] = Json {{"ftpWatts", 262}};
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "Reading Intervals.icu…");
    // Planned out of order on purpose: day 3 first, then the evening of today, then its morning.
    // The fourth lies on day 9, outside the 7 days asked for, and must not appear yet.
    plan("e2", 3, "Threshold");
    plan("e1", 0, "Openers", "T18:00:00");
    plan("e0", 0, "Early spin", "T06:00:00");
    plan("late", 9, "Too far");
    // Reads the planned workouts and the athlete in one go; the checks below cover both.
    run(page->loadRemote());

    ASSERT_TRUE(page->planned());
    std::vector<std::string> names;
    for (const auto& w : *page->planned())
        names.push_back(w.name);
    // The demo plan of a new athlete is not seeded here: only what this test planned.
    EXPECT_EQ(names, (std::vector<std::string> {"Early spin", "Openers", "Threshold"}));
    const auto asked = backend.requestsTo("GET", QStringLiteral("v1/integrations/intervals/events"));
    ASSERT_EQ(asked.size(), 1u);
    // The range goes from today to today plus 7, in the same calendar that day() uses.
    EXPECT_EQ(asked[0].query.at(QStringLiteral("from")).toStdString(), day(0));
    EXPECT_EQ(asked[0].query.at(QStringLiteral("to")).toStdString(), day(7));
    // The times can be compared exactly because the manual clock has not moved since the read.
    EXPECT_EQ(page->plannedAt(), std::optional<Date>(scheduler->now()));
    EXPECT_FALSE(page->plannedError());
    ASSERT_TRUE(page->athlete());
    EXPECT_EQ(page->athlete()->ftpWatts, 262);
    EXPECT_NE(page->comparison(AthleteProfileField::ftp).find("Intervals.icu 262 W"), std::string::npos);

    // Changing the range does not fill the list by itself in this test; the next read does. With
    // 28 days the workout on day 9 fits too, which makes 4.
    page->setPlannedDays(28);
    run(page->loadPlanned());
    EXPECT_EQ(page->planned()->size(), 4u);
    EXPECT_EQ(page->plannedEyebrow(), QStringLiteral("NEXT 28 DAYS"));
}

TEST_F(DeskIntervalsPageTest, AFailedFirstReadShowsTheErrorOverAnEmptyListAndALaterOneKeepsTheList)
{
    signIn();
    make();
    connectByKey();
    backend.fail("GET", QStringLiteral("v1/integrations/intervals/events"), answering(500, 1));
    run(page->loadPlanned());
    // A set but empty list means that a read was tried, while no list at all means that none was.
    // The time stays unset because no read has succeeded.
    ASSERT_TRUE(page->planned());
    EXPECT_TRUE(page->planned()->empty());
    EXPECT_TRUE(page->plannedError());
    EXPECT_FALSE(page->plannedAt());
    EXPECT_FALSE(page->plannedSyncing());

    plan("e1", 1, "Openers");
    run(page->loadPlanned());
    EXPECT_EQ(page->planned()->size(), 1u);
    EXPECT_FALSE(page->plannedError());

    // Now there is a list to lose. The failure has to show its error and still keep the one
    // workout from the good read.
    backend.fail("GET", QStringLiteral("v1/integrations/intervals/events"), answering(500, 1));
    run(page->loadPlanned());
    EXPECT_EQ(page->planned()->size(), 1u);
    EXPECT_TRUE(page->plannedError());
}

TEST_F(DeskIntervalsPageTest, HiddenPlannedWorkoutsAreNotRead)
{
    signIn();
    make();
    connectByKey();
    finish(integrations->setShowWorkouts(false));
    run(page->loadPlanned());
    // Hidden workouts leave the list unset rather than empty, and the service is not asked at all.
    EXPECT_FALSE(page->planned());
    EXPECT_EQ(calls("GET", "v1/integrations/intervals/events"), 0u);

    finish(integrations->setShowWorkouts(true));
    run(page->loadPlanned());
    EXPECT_TRUE(page->planned());
    EXPECT_EQ(calls("GET", "v1/integrations/intervals/events"), 1u);
}

TEST_F(DeskIntervalsPageTest, TheProfileStatusLineAndThePullFollowTheFieldsTheRideAndTheLastPull)
{
    signIn();
    make();
    connectByKey();
    intervals()["profile"] = Json {{"ftpWatts", 262}};
    // The connection alone switches no field on, so there is nothing to pull yet.
    EXPECT_EQ(page->profileStatus(), "Nothing syncs until you turn a field on.");
    EXPECT_FALSE(page->canPull());

    // Switching a field off never pulls; switching one on pulls at once.
    run(page->setSync(AthleteProfileField::weight, false));
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), 0u);
    run(page->setSync(AthleteProfileField::ftp, true));
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), 1u);
    ASSERT_TRUE(page->athlete());
    EXPECT_FALSE(page->syncing());
    // The pulled 262 has to reach the app's own FTP history, not just the athlete shown on the
    // page.
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 262);
    // A result of 0 says that the line starts with these words, since rfind() limited to position
    // 0 cannot match further on. The time after them is not checked.
    EXPECT_EQ(page->profileStatus().rfind("Last synced ", 0), 0u);
    EXPECT_TRUE(page->canPull());

    // A failing pull shows its text first, whatever else holds.
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->pull());
    EXPECT_TRUE(page->profileError());
    // The field is still on and an earlier pull succeeded, yet the error text replaces the line
    // about the last sync.
    EXPECT_EQ(page->profileStatus(), *page->profileError());
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskIntervalsPageTest, ASyncedFieldWithoutAPullYetSyncsWhenTheAppOpens)
{
    signIn();
    make();
    connectByKey();
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->setSync(AthleteProfileField::ftp, true));
    // The switch stood; only the pull failed.
    EXPECT_EQ(integrations->profileSync(), AthleteProfileFields {AthleteProfileField::ftp});
    EXPECT_TRUE(page->profileError());
    // Reading the athlete clears the error but does not count as a pull, so the status cannot name
    // a last sync and says when one will come.
    run(page->loadAthlete());
    EXPECT_FALSE(page->profileError());
    EXPECT_EQ(page->profileStatus(), "Syncs when tarvik opens.");
}

TEST_F(DeskIntervalsPageTest, DisconnectingClearsWhatThePageReadAndTheAccountForgetsTheConnection)
{
    signIn();
    make();
    connectByKey();
    plan("e1", 1, "Openers");
    run(page->loadRemote());
    ASSERT_TRUE(page->planned());
    // The disconnect is still to be waited for when the page is cleared, so the page has to be
    // empty at once and not only when the account has answered.
    auto removing = integrations->disconnect();
    page->clearRemote();
    EXPECT_FALSE(page->planned());
    EXPECT_FALSE(page->athlete());
    finish(removing);
    run(integrations->loadConnections());
    EXPECT_FALSE(integrations->connected());
    // Asked with contains(), because intervals() would add the entry it looks for.
    EXPECT_FALSE(user()["integrations"].contains("intervals"));
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
}

// ---------------------------------------------------------------- TrainingPeaks

class DeskTrainingPeaksPageTest : public IntegrationPageTest {
protected:
    // Each call gives a page that has read nothing, on the same app and account. A test can so
    // switch from a page without a browser to one with it.
    void make(bool withBrowser = true)
    {
        page = std::make_unique<DeskTrainingPeaksPage>(model, withBrowser ? browser : nullptr);
    }
    // Writes the connection as the account would hold it. The account name anna.tp differs from
    // the anna that a browser connect gives, so a check shows which way the connection came about.
    // The record is replaced as a whole, with whatever was added to it.
    void connectRecord(const char* state, std::optional<Json> settings = std::nullopt)
    {
        Json record {{"state", state}, {"providerAccountName", "anna.tp"}};
        if (settings)
            record["settings"] = *settings;
        user()["integrations"]["trainingpeaks"] = record;
    }
    // Both switches on and, unless fields are passed, no profile field synced.
    static Json defaults(Json fields = Json::array())
    {
        return Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", std::move(fields)}};
    }
    // Writes past the app, straight into its store, so a page should be made and loaded
    // afterwards. All entries carry the TrainingPeaks source and reference, even scheduled-own,
    // which leaves the id as the only mark that tells them apart.
    void schedule(const std::string& id, Date date, const std::string& content = zwo)
    {
        auto list = model->environment().scheduledWorkouts.load();
        list.push_back(ScheduledWorkout {id, date, "trainingpeaks:" + id, std::string("TrainingPeaks"), content});
        Json array = Json::array();
        for (const auto& w : list)
            array.push_back(w.toJson());
        space.store->write("scheduled_workouts_v1", json::encode(array));
    }
    localbackend::LocalServiceStandIns& standIns() { return backend.get<localbackend::LocalServiceStandIns>(); }

    std::unique_ptr<DeskTrainingPeaksPage> page;
};

TEST_F(DeskTrainingPeaksPageTest, EachConnectionStateGivesItsStatusAccountAndConnectCard)
{
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<const char*> state;
        DeskTrainingPeaksPage::Status status;
        std::optional<std::string> account;
        bool settings;
        bool canDisconnect;
        const char* title;
        const char* button;
    };
    // Read across, the table shows that settings need a working connection, that a connection to
    // be renewed can still be disconnected, and that a state unknown to the page keeps its account
    // name but offers no disconnect.
    const std::vector<Case> cases {
        {"signed out", false, std::nullopt, DeskTrainingPeaksPage::Status::velmoraRequired, std::nullopt, false, false,
         "Connect", "Connect with TrainingPeaks"},
        {"no record", true, std::nullopt, DeskTrainingPeaksPage::Status::notConnected, std::nullopt, false, false,
         "Connect", "Connect with TrainingPeaks"},
        {"connected", true, "connected", DeskTrainingPeaksPage::Status::connected, "anna.tp", true, true,
         "Connect", "Connect with TrainingPeaks"},
        {"reconnect", true, "reconnect_required", DeskTrainingPeaksPage::Status::reconnectRequired, "anna.tp", false, true,
         "Reconnect TrainingPeaks", "Reconnect TrainingPeaks"},
        {"unknown state", true, "paused", DeskTrainingPeaksPage::Status::notConnected, "anna.tp", false, false,
         "Connect", "Connect with TrainingPeaks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signedIn)
            signIn();
        else
            run(model->velmoraSync().signOut());
        // The account outlives each page, so its integrations are emptied before a case writes its
        // own.
        user()["integrations"] = Json::object();
        if (c.state)
            connectRecord(*c.state, defaults());
        make();
        // What the page says before any read: without a session the answer is known at once, with
        // one it has to load.
        EXPECT_EQ(page->status(), c.signedIn ? DeskTrainingPeaksPage::Status::loading : DeskTrainingPeaksPage::Status::velmoraRequired);
        run(page->load());
        EXPECT_EQ(page->status(), c.status);
        EXPECT_EQ(page->accountName(), c.account);
        EXPECT_EQ(page->settings().has_value(), c.settings);
        EXPECT_EQ(page->canDisconnect(), c.canDisconnect);
        EXPECT_EQ(page->connectTitle().toStdString(), c.title);
        EXPECT_EQ(page->connectButton().toStdString(), c.button);
        EXPECT_FALSE(page->error());
    }
}

TEST_F(DeskTrainingPeaksPageTest, SignedOutEveryActionDoesNothing)
{
    make();
    run(page->load());
    run(page->connect());
    run(page->syncNow());
    run(page->setShowPlanned(true));
    run(page->setAutoUpload(false));
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::velmoraRequired);
    EXPECT_FALSE(page->connecting());
    EXPECT_TRUE(browser->pages.empty());
    // Covers the whole test, load() included: without a session no call may reach the backend.
    EXPECT_TRUE(backend.requests().empty());
}

TEST_F(DeskTrainingPeaksPageTest, TheBrowserConnectSyncsThePlanAndADisconnectTakesItOffAgain)
{
    signIn();
    standIns().planTrainingPeaks("anna", Json {{"id", "tp1"}, {"date", day(1)}, {"name", "Sweet spot"}, {"zwo", zwo}});
    // A page without a browser cannot start a sign-in, and its connect() must neither hang nor
    // send anything.
    make(false);
    run(page->connect());
    EXPECT_FALSE(page->connecting());
    EXPECT_TRUE(backend.requests().empty());

    make();
    run(page->load());
    ASSERT_EQ(page->status(), DeskTrainingPeaksPage::Status::notConnected);
    run(page->connect());
    EXPECT_EQ(browser->pages.size(), 1u);
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::connected);
    EXPECT_EQ(page->accountName(), std::optional<std::string>("anna"));
    ASSERT_TRUE(page->settings());
    EXPECT_TRUE(page->syncedAt());
    ASSERT_EQ(page->planned().size(), 1u);
    EXPECT_EQ(page->planned()[0].id, "trainingpeaks-tp1");
    EXPECT_EQ(page->planned()[0].name, "Sweet spot");
    // Comes from the steady block in zwo, as the planned entry gives no duration.
    EXPECT_EQ(page->planned()[0].duration, std::optional<double>(600));
    EXPECT_FALSE(page->connecting());
    EXPECT_FALSE(page->error());

    run(page->disconnect());
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::notConnected);
    EXPECT_FALSE(page->settings());
    EXPECT_TRUE(page->planned().empty());
    EXPECT_FALSE(page->connecting());
}

TEST_F(DeskTrainingPeaksPageTest, AFailedConnectShowsItsTextAndARefusedSyncReloads)
{
    signIn();
    make();
    browser->choice = ServicePageBrowser::Choice::deny;
    run(page->connect());
    EXPECT_TRUE(page->error());
    // Still loading, because a denied sign-in reads no connection and load() has not been called.
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::loading);
    browser->choice = ServicePageBrowser::Choice::close;
    run(page->connect());
    // A sign-in the rider closed is no failure.
    EXPECT_FALSE(page->error());

    connectRecord("reconnect_required", defaults());
    // The page has not seen the new record. The refusal gives the error text, and the reload after
    // it brings the status up to date.
    run(page->syncNow());
    EXPECT_EQ(page->error(), std::optional<std::string>("TrainingPeaks no longer accepts this connection. Reconnect TrainingPeaks."));
    EXPECT_EQ(page->status(), DeskTrainingPeaksPage::Status::reconnectRequired);
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskTrainingPeaksPageTest, SettingsChangeOnlyOnceTheAccountTookThemAndFieldsTravelSorted)
{
    signIn();
    connectRecord("connected", defaults(Json::array({"weight"})));
    // Added after connectRecord(), which would have overwritten it.
    user()["integrations"]["trainingpeaks"]["profile"] = Json {{"ftpWatts", 240}};
    make();
    run(page->load());
    ASSERT_TRUE(page->settings());
    ASSERT_TRUE(page->athlete());

    run(page->setSync(AthleteProfileField::ftp, true));
    const auto puts = backend.requestsTo("PUT", QStringLiteral("v1/integrations/trainingpeaks/settings"));
    ASSERT_EQ(puts.size(), 1u);
    // The comparison of arrays respects order: weight was on first, yet ftp has to come before it.
    // The body holds just the setting that changed.
    EXPECT_EQ(puts[0].json(), (Json {{"profileSync", Json::array({"ftp", "weight"})}}));
    EXPECT_EQ(page->settings()->profileSync, (AthleteProfileFields {AthleteProfileField::ftp, AthleteProfileField::weight}));
    // Turned on: pulled at once.
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 240);
    EXPECT_EQ(page->profileStatus().rfind("Last synced ", 0), 0u);

    const auto before = page->settings();
    // The change is refused once. The page must keep the settings it had, show an error, and not
    // read the profile for a field that never came on.
    backend.fail("PUT", QStringLiteral("v1/integrations/trainingpeaks/settings"), answering(500, 1));
    const auto profiles = calls("GET", "v1/integrations/{provider}/profile");
    run(page->setSync(AthleteProfileField::zones, true));
    EXPECT_EQ(page->settings(), before);
    EXPECT_TRUE(page->error());
    EXPECT_EQ(calls("GET", "v1/integrations/{provider}/profile"), profiles);

    run(page->setAutoUpload(false));
    EXPECT_FALSE(page->settings()->autoUpload);
    // A change that succeeds takes away the error of the one before.
    EXPECT_FALSE(page->error());
    EXPECT_EQ(page->uploadsNote(), QStringLiteral("Automatic uploads are off. Send the rides you want from here."));
}

TEST_F(DeskTrainingPeaksPageTest, ThePlannedListHoldsTheUpcomingTrainingPeaksWorkoutsThatRead)
{
    signIn();
    connectRecord("connected", defaults());
    const Calendar calendar = Calendar::systemLocal(2);
    // Entries are placed around this moment: one exactly on it, which stays, one an hour earlier,
    // which goes, and two a day later. Of the six stored, three are left once the foreign id and
    // the unreadable content drop out too.
    const Date today = calendar.startOfDay(scheduler->now());
    schedule("trainingpeaks-b", today.addingSeconds(86400));
    schedule("trainingpeaks-a", today);
    schedule("trainingpeaks-old", today.addingSeconds(-3600));
    schedule("scheduled-own", today);
    schedule("trainingpeaks-broken", today, "<not zwo");
    schedule("trainingpeaks-c", today.addingSeconds(86400));
    make();
    run(page->load());
    std::vector<std::string> ids;
    for (const auto& w : page->planned())
        ids.push_back(w.id);
    EXPECT_EQ(ids, (std::vector<std::string> {"trainingpeaks-a", "trainingpeaks-b", "trainingpeaks-c"}));
}

TEST_F(DeskTrainingPeaksPageTest, TurningPlannedWorkoutsOnSyncsAndOffPullsTheCalendarAgain)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    run(page->setShowPlanned(false));
    EXPECT_FALSE(page->settings()->showPlannedWorkouts);
    // Hiding the plan sends no sync; the single one counted below belongs to switching it on
    // again.
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 0u);
    run(page->setShowPlanned(true));
    EXPECT_TRUE(page->settings()->showPlannedWorkouts);
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 1u);
    EXPECT_TRUE(page->syncedAt());
    EXPECT_FALSE(page->syncing());
}

TEST_F(DeskTrainingPeaksPageTest, ARideIsUploadedFailsAtTheServiceAndIsSentAgainWithRetry)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    addRide("r1");
    auto row = page->upload("r1");
    EXPECT_EQ(row.label, "Not uploaded");
    EXPECT_EQ(row.detail, "Goes to TrainingPeaks once it syncs to your tarvik account.");
    EXPECT_FALSE(row.action);

    // Sends the ride to the tarvik account, not to TrainingPeaks. It gains the activity id that
    // the row needs before it can offer a button.
    run(model->velmoraSync().upload("r1"));
    ASSERT_TRUE(model->velmoraSync().entry("r1")->activityID);
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Not uploaded");
    EXPECT_EQ(row.detail, "Not uploaded");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->title, "Upload");
    EXPECT_EQ(row.tone, DeskRideUpload::Tone::quiet);

    standIns().refuseTrainingPeaksUploads("anna", "TrainingPeaks refused this file.");
    // The service's refusal arrives inside a successful reply, so the task ends normally and the
    // row carries the reason.
    EXPECT_FALSE(failed(row.action->run()));
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Failed");
    EXPECT_EQ(row.detail, "TrainingPeaks refused this file.");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->title, "Retry");

    // A request that fails leaves the cached state and reaches the button's caller.
    backend.fail("POST", QStringLiteral("v1/integrations/trainingpeaks/activities/{id}/upload"), answering(500, 1));
    // This is the Retry from the row read earlier. The action holds only the ride's id and looks
    // up the session and the activity each time it runs.
    EXPECT_TRUE(failed(row.action->run()));
    EXPECT_EQ(page->upload("r1").label, "Failed");
    EXPECT_FALSE(page->upload("r1").working);

    standIns().refuseTrainingPeaksUploads("anna", std::nullopt);
    // The action belongs to a temporary row that lasts until the statement ends; failed() finishes
    // the task before that.
    EXPECT_FALSE(failed(page->upload("r1").action->run()));
    row = page->upload("r1");
    EXPECT_EQ(row.label, "Uploaded");
    ASSERT_TRUE(row.action);
    EXPECT_EQ(row.action->kind, DeskRideUpload::Action::Kind::open);
    EXPECT_EQ(row.action->title, "View on TrainingPeaks");
    EXPECT_EQ(standIns().trainingPeaksUploads("anna").size(), 1u);

    // A refresh that fails changes nothing on the page; a disconnect forgets every export.
    backend.fail("GET", QStringLiteral("v1/integrations/trainingpeaks/activities/{id}/upload"), answering(500, 1));
    run(page->refreshUpload("r1"));
    EXPECT_EQ(page->upload("r1").label, "Uploaded");
    run(page->disconnect());
    EXPECT_EQ(page->upload("r1").label, "Not uploaded");
}

// Whatever calendar address the service sends, "View on TrainingPeaks" opens the rider's
// calendar on the TrainingPeaks site and nothing else.
TEST_F(DeskTrainingPeaksPageTest, ViewOnTrainingPeaksOpensTheCalendarWhateverAddressTheServiceSent)
{
    signIn();
    connectRecord("connected", defaults());
    make();
    run(page->load());
    const std::vector<std::string> sent {"https://app.trainingpeaks.com/#calendar", "file:///etc/passwd",
                                         "javascript:alert(1)", "https://evil.example/#calendar",
                                         "tarvik://integrations/trainingpeaks?state=x&code=y", ""};
    int ride = 0;
    for (const std::string& address : sent) {
        // A fresh ride per round, since one that is uploaded has a link in place of the send
        // action.
        const std::string id = "r" + std::to_string(++ride);
        addRide(id);
        run(model->velmoraSync().upload(id));
        // Has to be in place before the send, whose reply the row's link is made from.
        standIns().answerTrainingPeaksCalendar("anna", address);
        auto row = page->upload(id);
        ASSERT_TRUE(row.action) << address;
        EXPECT_FALSE(failed(row.action->run())) << address;
        row = page->upload(id);
        ASSERT_EQ(row.label, "Uploaded") << address;
        ASSERT_TRUE(row.action) << address;
        EXPECT_EQ(row.action->kind, DeskRideUpload::Action::Kind::open) << address;
        EXPECT_EQ(row.action->url, "https://app.trainingpeaks.com/#calendar") << address;
    }
}

TEST_F(DeskTrainingPeaksPageTest, TheProfileLinesBeforeAndAfterTheProfileArrives)
{
    signIn();
    connectRecord("connected");
    make();
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "Reading TrainingPeaks…");
    // Meant for the read inside load(). It answers one request only, so the later pull() can clear
    // the error.
    backend.fail("GET", QStringLiteral("v1/integrations/{provider}/profile"), answering(500, 1));
    run(page->load());
    // An account without settings of the service: the switches wait, nothing can be pulled.
    EXPECT_FALSE(page->settings());
    EXPECT_FALSE(page->canPull());
    EXPECT_TRUE(page->profileError());
    EXPECT_EQ(page->comparison(AthleteProfileField::ftp), "\u2014");
    run(page->pull());
    EXPECT_FALSE(page->profileError());
    EXPECT_FALSE(page->pulling());
    EXPECT_EQ(page->profileStatus(), "Nothing syncs until you turn a field on.");
    // The profile rows do not depend on the settings, which this account lacks.
    EXPECT_EQ(page->profileRows().size(), 4);
}

} // namespace
} // namespace tarvik
