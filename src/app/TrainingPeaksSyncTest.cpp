// The TrainingPeaks pass against the local backend and its TrainingPeaks calendar: the plan reaches
// the calendar, the connected flag follows the account, the 15-minute throttle, settings the
// account lacks or that hide planned workouts, a refused sync, and an account change mid-pass.

#include "account/client/testing/DirectBackendLoader.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "integrations/trainingpeaks/TrainingPeaks.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalServiceStandIns.h"
#include "training/CalendarDay.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <charconv>

namespace tarvik {
namespace {

// An answer spoilt with `status` (and `body`), `times` times (always with -1).
localbackend::LocalFault spoilt(int status, std::optional<Json> body = std::nullopt, int times = -1)
{
    localbackend::LocalFault fault;
    fault.status = status;
    fault.body = std::move(body);
    fault.times = times;
    return fault;
}

// Compared as a whole with the content of the workout that arrives, so the pass has to hand the
// file's text through unchanged.
const std::string zwo = "<workout_file><name>Sweet spot</name><workout><SteadyState Duration=\"600\" Power=\"0.9\"/></workout></workout_file>";

// Signs anna in to a backend inside the test process, on a clock that moves only by hand. A test
// sets the account's state, lets `run` finish a pass, then reads the backend's list of requests
// and the rider's store to see how far the pass came.
class TrainingPeaksSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        backend.get<localbackend::LocalAccounts>().adopt("t", "anna", "anna@example.com");
        // Stored before the model is made, so the model finds it from its start.
        space.store->write(AppModel::onboardingCompletedKey, "1");
        model = AppModel::make(environments(space, client), client);
        advance();
        model->velmoraSync().acceptSession({"t", "anna", "anna@example.com"}, std::nullopt);
    }
    void TearDown() override { model->shutdown(); }
    // Moves the clock by nothing: due work and queued Qt events get their turn while `now()`, and
    // with it the age of the last sync, stays the same.
    void advance()
    {
        scheduler->advance(0);
        QCoreApplication::processEvents();
    }
    // Drives the pass turn by turn on this thread. The limit of 100 turns makes a pass that never
    // ends a failed test instead of a hang. The assertion leaves only this helper, so the calling
    // test still runs its own checks.
    void run(QCoro::Task<> task)
    {
        auto handle = TaskHandle<>(std::move(task));
        for (int i = 0; i < 100 && !handle.isFinished(); ++i)
            advance();
        ASSERT_TRUE(handle.isFinished());
    }
    // Writes the connection straight into the backend's account, without a request, so the counts
    // in the tests hold only what the pass itself asked for.
    void connect(bool showPlanned = true)
    {
        backend.get<localbackend::LocalAccounts>().user("anna")["integrations"]["trainingpeaks"] =
            Json {{"state", "connected"},
                  {"settings", {{"autoUpload", true}, {"showPlannedWorkouts", showPlanned}, {"profileSync", Json::array()}}}};
    }
    // Taken from the manual clock, not the real date, so the plans and the pass agree on which day
    // is today.
    std::string today(int days = 0) const
    {
        return CalendarDay::string(scheduler->now().addingSeconds(86400.0 * days), Calendar::systemLocal(2));
    }
    std::optional<std::string> flag() { return space.store->read(AppModel::trainingPeaksConnectedKey); }
    std::optional<std::string> synced() { return space.store->read(AppModel::trainingPeaksSyncedKey("anna")); }
    // Stores the last sync as seconds since the reference date, in text. With the clock at
    // 800000000, `14 * 60` writes 799999160; a negative argument writes a date ahead of now.
    void syncedAgo(double seconds)
    {
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, scheduler->now().secondsSinceReferenceDate() - seconds).ptr;
        space.store->write(AppModel::trainingPeaksSyncedKey("anna"), std::string(buffer, end));
    }
    std::size_t calls(const char* method, const char* path) { return backend.requestsTo(method, QString::fromLatin1(path)).size(); }
    std::vector<ScheduledWorkout> calendar() { return model->environment().scheduledWorkouts.load(); }

    // Members are destroyed in reverse order, so the model goes first and the backend, which the
    // client was made from, goes last.
    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<AppModel> model;
};

TEST_F(TrainingPeaksSyncTest, APlanOnTheTrainingPeaksCalendarReachesTheRidersCalendar)
{
    connect();
    auto& standIns = backend.get<localbackend::LocalServiceStandIns>();
    standIns.planTrainingPeaks("anna", Json {{"id", "tp1"}, {"date", today()}, {"name", "Sweet spot"}, {"zwo", zwo}});
    standIns.planTrainingPeaks("anna", Json {{"id", "tp2"}, {"date", today(2)}, {"name", "Endurance"}, {"zwo", zwo}});
    standIns.planTrainingPeaks("anna", Json {{"id", "tp0"}, {"date", today(-3)}, {"name", "Past"}, {"zwo", zwo}});
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(flag(), std::optional<std::string>("true"));
    EXPECT_TRUE(model->expectsTrainingPeaks());
    ASSERT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 1u);
    // The body is compared whole: the rider's day is all the sync request carries. The assertion
    // above makes sure there is an entry to index.
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("v1/integrations/trainingpeaks/sync"))[0].json(), (Json {{"today", today()}}));
    EXPECT_TRUE(synced());
    // tp1 is due today and tp2 in two days, so both are ahead, in that order; tp0, three days
    // back, must not show up.
    const auto ahead = TrainingPeaks::upcoming(calendar(), scheduler->now(), Calendar::systemLocal(2));
    ASSERT_EQ(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].id, "trainingpeaks-tp1");
    EXPECT_EQ(ahead[0].content, zwo);
    EXPECT_EQ(ahead[1].id, "trainingpeaks-tp2");
}

TEST_F(TrainingPeaksSyncTest, ThePassIsThrottledForFifteenMinutesUnlessForced)
{
    connect();
    // One minute short of the limit, the pass ends before its first request, so not even the
    // connection is looked up.
    syncedAgo(14 * 60);
    run(model->syncTrainingPeaks(false));
    EXPECT_TRUE(backend.requests().empty());
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 1u);
    // Exactly 15 minutes is already enough; the limit itself no longer holds the pass back.
    syncedAgo(15 * 60);
    run(model->syncTrainingPeaks(false));
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 2u);
    // A last sync 600 s in the future still counts as recent, so the count stays at 2.
    syncedAgo(-600); // a date ahead of now
    run(model->syncTrainingPeaks(false));
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 2u);
}

TEST_F(TrainingPeaksSyncTest, TheFlagFollowsTheConnectionAndMissingSettingsEndThePass)
{
    // Starts as true, so the false below can only have been written by the pass.
    space.store->write(AppModel::trainingPeaksConnectedKey, "true");
    run(model->syncTrainingPeaks(true)); // not connected
    EXPECT_EQ(flag(), std::optional<std::string>("false"));
    EXPECT_FALSE(model->expectsTrainingPeaks());
    EXPECT_EQ(calls("GET", "v1/integrations/trainingpeaks/settings"), 0u);

    // An account that has to reconnect counts as not connected, just like one without the
    // integration.
    backend.get<localbackend::LocalAccounts>().user("anna")["integrations"]["trainingpeaks"] = Json {{"state", "reconnect_required"}};
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(flag(), std::optional<std::string>("false"));

    // Connected without settings (404): no sync, no throttle date, no calendar pull.
    backend.get<localbackend::LocalAccounts>().user("anna")["integrations"]["trainingpeaks"] = Json {{"state", "connected"}};
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(flag(), std::optional<std::string>("true"));
    // Still one request after three passes: the first two ended at the connection state and never
    // asked for settings.
    EXPECT_EQ(calls("GET", "v1/integrations/trainingpeaks/settings"), 1u);
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 0u);
    EXPECT_EQ(calls("GET", "v1/me/scheduled-workouts"), 0u);
    EXPECT_FALSE(synced());
}

TEST_F(TrainingPeaksSyncTest, HiddenPlannedWorkoutsSkipTheSyncButStillPullTheCalendar)
{
    connect(false);
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 0u);
    // The date is stored although nothing was posted, so the throttle holds for riders who hide
    // their planned workouts too.
    EXPECT_TRUE(synced());
    EXPECT_EQ(calls("GET", "v1/me/scheduled-workouts"), 1u);
}

TEST_F(TrainingPeaksSyncTest, ARefusedOrFailedSyncLeavesTheThrottleForTheNextPass)
{
    connect();
    // Fails once only, so the last pass of this test can get through. The refusal ends the first
    // pass before the calendar is pulled.
    backend.fail("POST", QStringLiteral("v1/integrations/trainingpeaks/sync"),
                 spoilt(409, Json {{"error", "TrainingPeaks is down."}}, 1));
    run(model->syncTrainingPeaks(false));
    EXPECT_FALSE(synced());
    EXPECT_EQ(calls("GET", "v1/me/scheduled-workouts"), 0u);
    // This time the pass already fails at the snapshot, a step before the sync, and again stores
    // no date.
    backend.fail("GET", QStringLiteral("v1/integrations/snapshot"), spoilt(503, std::nullopt, 1));
    run(model->syncTrainingPeaks(false));
    EXPECT_FALSE(synced());
    // Not forced and with no time gone by: it runs only because neither failed pass left a date
    // behind.
    run(model->syncTrainingPeaks(false));
    EXPECT_TRUE(synced());
}

TEST_F(TrainingPeaksSyncTest, AnExpiredSessionEndsThePassWithoutTouchingTheFlag)
{
    connect();
    space.store->write(AppModel::trainingPeaksConnectedKey, "true");
    backend.get<localbackend::LocalAccounts>().revoke("t");
    run(model->syncTrainingPeaks(true));
    // A refused session says nothing about the TrainingPeaks connection, so the stored flag stays,
    // whereas a reconnect_required state turns it to false.
    EXPECT_EQ(flag(), std::optional<std::string>("true"));
    EXPECT_FALSE(synced());
}

TEST_F(TrainingPeaksSyncTest, AnAccountChangeWhileTheSettingsAreOnTheirWayEndsThePass)
{
    // The backend has to know bo's token before the switch below signs in with it.
    backend.get<localbackend::LocalAccounts>().adopt("t2", "bo", "bo@example.com");
    connect();
    // The rider switches accounts while the backend answers the settings.
    backend.route("GET", QStringLiteral("v1/integrations/trainingpeaks/settings"), [this](localbackend::LocalRequest&) {
        // The switch happens inside the answer, so the pass asks for the settings as anna and gets
        // them back with bo signed in.
        model->velmoraSync().acceptSession({"t2", "bo", "bo@example.com"}, std::nullopt);
        return localbackend::LocalResponse::of(
            Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}});
    });
    run(model->syncTrainingPeaks(true));
    EXPECT_EQ(calls("GET", "v1/integrations/trainingpeaks/settings"), 1u);
    // The settings answered would allow a sync, so its absence comes from the account change
    // alone.
    EXPECT_EQ(calls("POST", "v1/integrations/trainingpeaks/sync"), 0u);
    EXPECT_FALSE(synced());
    // Neither rider gets a date. One stored for bo would hold back bo's own first pass for 15
    // minutes, though nothing of bo's was synced.
    EXPECT_FALSE(space.store->read(AppModel::trainingPeaksSyncedKey("bo")));
}

} // namespace
} // namespace tarvik
