// The account sync of an opened rider against the local backend, on virtual time: profile,
// weight and FTP history, the rider's own rows, offline edits across a restart, conflicts and
// rows the app cannot read.

#include "account/client/testing/DirectBackendLoader.h"
#include "account/sync/PlanChanges.h"
#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "localbackend/LocalAccountData.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "world_session/RideWithOthersSetting.h"
#include "training/AccountEdits.h"
#include "training/CalendarDay.h"
#include "training/InternetDate.h"
#include "training/UserDefaultsFTPRepository.h"
#include "training/ZWOCodec.h"

#include "foundation/StoredDataNotices.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

namespace tarvik {
namespace {

using localbackend::LocalFault;

// Gives each test one local backend, one rider space and one manual clock, which the models opened
// in that test share. Opening a second model over the same space therefore stands for a restart:
// what was stored is still there, while the state held in the first model is not. Member order
// matters, since the client is built from the backend and the environments from the scheduler, and
// the models, declared last, are destroyed first.
class AccountSyncTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        // The token and user id are the same as in `session` below, so requests made with that
        // session belong to this user.
        accounts().adopt("t", "anna", "anna@example.com");
    }
    void TearDown() override
    {
        // A test that plays a restart has already shut its first model down, so shutdown has to
        // bear being called twice.
        for (auto& model : models)
            model->shutdown();
    }

    localbackend::LocalAccounts& accounts() { return backend.get<localbackend::LocalAccounts>(); }
    localbackend::LocalAccountData& data() { return backend.get<localbackend::LocalAccountData>(); }
    Json& user() { return accounts().user("anna"); }
    KeyValueStore& store() { return *space.store; }

    // A model over the rider's space (kept across "restarts"), booted, signed in as anna.
    std::shared_ptr<AppModel> open(bool onboarded = true)
    {
        // The flag and the 240 W entry are written together, and just when the flag is missing. A
        // test that sets the flag itself keeps exactly the FTP history it wrote, and a reopened
        // space gets no second entry.
        if (onboarded && !store().read(AppModel::onboardingCompletedKey)) {
            store().write(AppModel::onboardingCompletedKey, "1");
            UserDefaultsFTPRepository(space.store).record(240, Date(1000));
        }
        auto model = AppModel::make(environments(space, client), client);
        models.push_back(model);
        // Runs the work that is due at launch before the session arrives, without moving the
        // clock.
        advance(0);
        model->velmoraSync().acceptSession(session, std::nullopt);
        return model;
    }
    // Timers on the virtual clock fire first, then the Qt events they may have posted are handled.
    void advance(double seconds)
    {
        scheduler->advance(seconds);
        QCoreApplication::processEvents();
    }
    // Drives one whole profile sync to its end. The rounds advance by zero seconds, so a pass
    // takes no virtual time and the tests can reckon intervals from their own calls to advance. A
    // pass not finished after 100 rounds fails the test instead of hanging it. The ASSERT leaves
    // this helper alone, so the calling test still goes on.
    void pass(const std::shared_ptr<AppModel>& model)
    {
        auto task = TaskHandle<>::start([model]() -> QCoro::Task<> { co_await model->syncProfile(); });
        for (int i = 0; i < 100 && !task.isFinished(); ++i)
            advance(0);
        ASSERT_TRUE(task.isFinished());
        QCoreApplication::processEvents();
    }
    // Counts by route pattern, so one count covers requests for different ids under `{id}`.
    int requests(const QByteArray& method, const QString& pattern)
    {
        return static_cast<int>(backend.requestsTo(method, pattern).size());
    }
    CatalogWorkout steady(const std::string& id, const std::string& name)
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(600, 0.75)};
        return CatalogWorkout::builtIn(id, workout);
    }
    // A ledger that is not in the store comes back as an empty one, so a check for no edits also
    // holds when nothing was ever written.
    AccountEdits ledger(const char* key) { return readJSON<AccountEdits>(store(), key).value_or(AccountEdits {}); }

    localbackend::LocalBackend backend;
    std::shared_ptr<VelmoraClient> client = testing_support::directClient(backend);
    const VelmoraSession session {"t", "anna", "anna@example.com"};
    // Date counts seconds from 2001-01-01 UTC, so the tests begin on 2026-05-09 at 06:13:20 UTC.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::vector<std::shared_ptr<AppModel>> models;
};

// Follows one planned workout through a dropped request, a restart and a successful upload, and
// checks that the ledger in the store carries the edit across.
TEST_F(AccountSyncTest, AnEditMadeOfflineSurvivesARestartAndReachesTheAccountOnce)
{
    auto first = open();
    pass(first); // binds the ledgers while online
    const ScheduledWorkoutsRepository plans = first->environment().scheduledWorkouts;
    backend.fail("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}"), LocalFault {.drop = true});
    const auto planned = plans.schedule(steady("built-in:a", "Tempo"), scheduler->now(), CalendarDay::utc());
    advance(30);
    pass(first);
    EXPECT_TRUE(data().rows("anna", "scheduled-workouts").empty());
    // The failed upload leaves the edit in the ledger, marked as queued, which is what the next
    // launch has to find.
    EXPECT_TRUE(ledger(ScheduledWorkoutsRepository::editsKey).edits.at(planned.id).queued);

    // The app quits and starts again; the network is back.
    first->shutdown();
    backend.clearFaults();
    // Forgets the dropped attempts, so the count at the end covers the second model alone.
    backend.clearRequests();
    auto second = open();
    advance(301);
    pass(second);
    const Json& rows = data().rows("anna", "scheduled-workouts");
    ASSERT_TRUE(rows.contains(planned.id));
    EXPECT_EQ(rows[planned.id]["body"]["workoutId"], "built-in:a");
    // The clock has moved 30 s before the restart and 301 s after it, so going back 331 s gives
    // the moment the workout was planned for.
    EXPECT_EQ(rows[planned.id]["body"]["date"], CalendarDay::string(scheduler->now().addingSeconds(-331), CalendarDay::utc()));
    EXPECT_TRUE(ledger(ScheduledWorkoutsRepository::editsKey).edits.empty());
    // `plans` came from the first model but works on the shared store, so it shows that the second
    // model's pass left the local plan as it was.
    EXPECT_EQ(plans.load(), std::vector<ScheduledWorkout> {planned});

    advance(30);
    pass(second);
    // Two passes have run since the restart. A count of 1 means that the cleared edit was not sent
    // again.
    EXPECT_EQ(requests("PUT", QStringLiteral("v1/me/scheduled-workouts/{id}")), 1);
}

// The server answers here but refuses with 503, once. The edit must outlast that answer just as it
// outlasts a dropped connection.
TEST_F(AccountSyncTest, AFailedPushKeepsTheEditAndTheNextPassRetriesIt)
{
    auto model = open();
    pass(model);
    // The environment exposes the general repository type, while save and load as used here belong
    // to the concrete one. AccountRowsSync makes the same cast before it syncs workouts.
    const auto created = std::dynamic_pointer_cast<LocalUserWorkoutsRepository>(model->environment().userWorkouts);
    const std::string id = created->save(steady("", "Sweet spot").workout, std::nullopt, WorkoutVisibility::private_,
                                         std::nullopt, scheduler->now());
    backend.fail("PUT", QStringLiteral("v1/me/workouts/{id}"), LocalFault {.status = 503, .times = 1});
    advance(30);
    pass(model);
    EXPECT_FALSE(data().rows("anna", "workouts").contains(id));
    // The pass itself finishes despite the 503; the ledger entry is what makes the next one try
    // again.
    EXPECT_EQ(ledger(LocalUserWorkoutsRepository::editsKey).edits.count(id), 1u);

    advance(30);
    pass(model);
    const Json& rows = data().rows("anna", "workouts");
    // Stops the test if the row is missing, because the lines below index into it.
    ASSERT_TRUE(rows.contains(id));
    EXPECT_EQ(rows[id]["body"]["kind"], "created");
    EXPECT_EQ(rows[id]["body"]["visibility"], "private");
    EXPECT_TRUE(rows[id]["body"]["libraryWorkoutId"].is_null());
    EXPECT_TRUE(ledger(LocalUserWorkoutsRepository::editsKey).edits.empty());
    EXPECT_EQ(created->load().size(), 1u);
}

// Two versions of one workout meet under the same id. The local change is older than the account's
// row, so the account's version must replace it here.
TEST_F(AccountSyncTest, AConflictPullsTheAccountsNewerVersion)
{
    auto model = open();
    pass(model);
    const auto created = std::dynamic_pointer_cast<LocalUserWorkoutsRepository>(model->environment().userWorkouts);
    const std::string id = created->save(steady("", "Mine").workout, std::nullopt, WorkoutVisibility::private_,
                                         std::nullopt, scheduler->now());
    backend.fail("PUT", QStringLiteral("v1/me/workouts/{id}"), LocalFault {.status = 500, .times = 1});
    advance(30);
    pass(model); // put off, so it goes again with its time
    // Meanwhile another computer saved the workout, later than this change.
    data().putRow("anna", "workouts", id,
                  Json {{"kind", "created"}, {"content", ZWOCodec::encode(steady("", "Theirs").workout)}, {"visibility", "public"}, {"libraryWorkoutId", nullptr}},
                  QDateTime::currentDateTimeUtc().addYears(1));
    // Just 60 s have passed since the first pull, so the regular pull is not due. The newer
    // version has to come down because of the conflict.
    advance(30);
    pass(model);
    // The resent change carries its own time, which can be weighed against that of the account's
    // row, dated a year ahead.
    EXPECT_EQ(backend.requestsTo("PUT", QStringLiteral("v1/me/workouts/{id}")).back().json().contains("updatedAt"), true);
    const auto workouts = created->load();
    ASSERT_EQ(workouts.size(), 1u);
    EXPECT_EQ(workouts[0].workout.name, "Theirs");
    EXPECT_EQ(workouts[0].visibility, WorkoutVisibility::public_);
    // The losing edit leaves the ledger too; otherwise it would be sent again on later passes.
    EXPECT_TRUE(ledger(LocalUserWorkoutsRepository::editsKey).edits.empty());
}

// Mixes good rows with broken ones in both collections. Each broken row fails in its own way:
// content missing or unreadable, a date in another format, or a number where text is expected.
// None of them may end the pull for its neighbours.
TEST_F(AccountSyncTest, ARowThatDoesNotReadIsSkippedAndTheOthersAreKept)
{
    const std::string zwo = ZWOCodec::encode(steady("", "Plan").workout);
    const auto now = QDateTime::currentDateTimeUtc();
    data().putRow("anna", "scheduled-workouts", "s-1", Json {{"date", "2026-05-08"}, {"workoutId", "w1"}, {"content", zwo}}, now);
    data().putRow("anna", "scheduled-workouts", "s-2", Json {{"date", "2026-05-09"}, {"workoutId", "w2"}}, now); // no content
    data().putRow("anna", "scheduled-workouts", "s-3", Json {{"date", "09/05/2026"}, {"workoutId", "w3"}, {"content", zwo}}, now);
    data().putRow("anna", "scheduled-workouts", "s-4", Json {{"date", "2026-05-10"}, {"workoutId", "w4"}, {"content", zwo}}, now);
    data().putRow("anna", "workouts", "user:1", Json {{"kind", "created"}, {"content", zwo}}, now);
    data().putRow("anna", "workouts", "user:2", Json {{"kind", "created"}, {"content", "not a workout"}}, now);
    data().putRow("anna", "workouts", "user:3", Json {{"kind", 7}, {"content", zwo}}, now);
    data().putRow("anna", "scheduled-workouts", "s-5", Json {{"date", 5}, {"workoutId", "w5"}, {"content", zwo}}, now);
    data().putRow("anna", "workouts", "imported:4:a.zwo", Json {{"kind", "imported"}, {"content", zwo}}, now);
    // A local copy of a row the app cannot read stays.
    writeJSON(store(), ScheduledWorkoutsRepository::key,
              std::vector<ScheduledWorkout> {{"s-5", Date(800000000), "w5", std::nullopt, zwo}});
    // Names anna as the ledger's account before launch, as on a device that has already synced
    // with her account. The ledger holds no edits, so s-5 is not kept as a change waiting to be
    // sent.
    AccountEdits bound;
    bound.account = "anna";
    writeJSON(store(), ScheduledWorkoutsRepository::editsKey, bound);
    auto model = open();
    pass(model);
    std::vector<std::string> scheduled;
    for (const auto& entry : model->environment().scheduledWorkouts.load())
        scheduled.push_back(entry.id);
    // s-2 and s-3 had no local copy and do not appear. s-5 is there from the copy written above,
    // although its row on the account has a numeric date.
    EXPECT_EQ(scheduled, (std::vector<std::string> {"s-1", "s-4", "s-5"}));
    const auto created = std::dynamic_pointer_cast<LocalUserWorkoutsRepository>(model->environment().userWorkouts);
    ASSERT_EQ(created->load().size(), 1u);
    EXPECT_EQ(created->load()[0].id, "user:1");
    const auto imported = model->environment().importedWorkouts->entries();
    ASSERT_EQ(imported.size(), 1u);
    // The file name is the row id with `.zwo` added, even though this id already ends that way.
    EXPECT_EQ(imported[0].filename, "imported:4:a.zwo.zwo");
}

// Zones stand for the three kinds, since one decision covers the pass. The passes run at 0, 200
// and 301 s; the second adds no request, and the third lies beyond the 300 s limit.
TEST_F(AccountSyncTest, TheRowsPullOnTheFirstPassAndAgainOnlyAfterFiveMinutes)
{
    auto model = open();
    const auto pulls = [this] { return requests("GET", QStringLiteral("v1/me/training-zones")); };
    pass(model);
    EXPECT_EQ(pulls(), 1);
    advance(200);
    pass(model);
    EXPECT_EQ(pulls(), 1);
    advance(101); // 301 s after the first pull began
    pass(model);
    EXPECT_EQ(pulls(), 2);
}

// The account is switched from inside the reply to the zones request, so the change lands while
// the first kind is still at work. The check made before the next kind must then end the pass.
TEST_F(AccountSyncTest, ASignOutDuringThePassSkipsTheRemainingRows)
{
    auto model = open();
    // The zones' pull reaches the backend; the account changes before the workouts run.
    bool switched = false;
    // The route holds references to `switched` and `model`, which is sound because the pass that
    // calls it ends inside this test.
    backend.route("GET", QStringLiteral("v1/me/training-zones"), [&](localbackend::LocalRequest&) {
        switched = true;
        model->velmoraSync().acceptSession(VelmoraSession {"t2", "ben", "ben@example.com"}, std::nullopt);
        return localbackend::LocalResponse::of(Json::object());
    });
    pass(model);
    EXPECT_TRUE(switched);
    EXPECT_EQ(requests("GET", QStringLiteral("v1/me/workouts")), 0);
    EXPECT_EQ(requests("GET", QStringLiteral("v1/me/scheduled-workouts")), 0);
    // The pull time is set when the pass begins, so it is present although the pass was cut short.
    EXPECT_TRUE(model->accountRows().pulledAt().has_value());
}

// The device starts with height and country alone, and the account's values for these two cannot
// be used. The merge keeps the local pair, fills in the names, sex and heart rate from the
// account, and sends the result up.
TEST_F(AccountSyncTest, TheFirstPullMergesTheAccountsDetailsAndSendsTheMergeBack)
{
    user()["profile"] = Json {{"firstName", "Anna"}, {"lastName", "Berg"}, {"sex", "female"}, {"country", "si"}, {"heightCm", 90}, {"maxHeartRate", 185}, {"updatedAt", "2026-01-01T00:00:00.000Z"}, {"onboardedAt", "2026-01-01T00:00:00Z"}};
    RiderDetails local;
    local.heightCm = 172;
    local.country = "AT";
    writeJSON(store(), RiderDetails::key, local);
    auto model = open();
    pass(model);
    const RiderDetails& merged = model->riderDetails();
    EXPECT_EQ(merged.firstName, "Anna");
    EXPECT_EQ(merged.lastName, "Berg");
    EXPECT_EQ(merged.sex, RiderSex::female);
    EXPECT_EQ(merged.country, std::optional<std::string>("AT")); // "si" is no country code
    EXPECT_EQ(merged.heightCm, std::optional<int>(172));         // 90 cm is refused
    EXPECT_EQ(merged.maxHeartRate, std::optional<int>(185));
    EXPECT_EQ(readJSON<RiderDetails>(store(), RiderDetails::key), std::optional<RiderDetails>(merged));
    // Notes whose profile has been pulled, separately from the details themselves.
    EXPECT_EQ(store().read(AppModel::profilePulledAccountKey), std::optional<std::string>("anna"));
    EXPECT_FALSE(store().read(RiderDetailsStore::profileSyncPendingKey));
    const Json& profile = user()["profile"];
    EXPECT_EQ(profile["heightCm"], 172);
    EXPECT_EQ(profile["country"], "AT");
    // The FTP travels with the profile; 240 is the entry that open() recorded.
    EXPECT_EQ(profile["ftpWatts"], 240);
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
    EXPECT_FALSE(model->syncingProfile());
}

// Whichever side changed last wins. The account's change is dated 100 s after the start and the
// local one 200 s after it, so the local one is sent. In the second half the account's is dated 10
// s after the local one and wins.
TEST_F(AccountSyncTest, ALaterPullKeepsANewerLocalChangeAndDropsAnOlderOne)
{
    user()["profile"] = Json {{"firstName", "Anna"}, {"lastName", "Berg"}, {"onboardedAt", "2026-01-01T00:00:00Z"}, {"updatedAt", InternetDate::withFractionalSeconds(Date(800000000).addingSeconds(100))}};
    auto model = open();
    pass(model);

    // A local change newer than the account's: it wins and is sent.
    RiderDetails mine = model->riderDetails();
    mine.firstName = "Annie";
    advance(200);
    model->saveRiderDetails(mine);
    pass(model);
    EXPECT_EQ(model->riderDetails().firstName, "Annie");
    EXPECT_EQ(user()["profile"]["firstName"], "Annie");

    // A local change older than a change on the account: the account's wins.
    mine.lastName = "Local";
    model->saveRiderDetails(mine);
    user()["profile"]["firstName"] = "Anja";
    user()["profile"]["lastName"] = "Berg";
    user()["profile"]["updatedAt"] = InternetDate::withFractionalSeconds(scheduler->now().addingSeconds(10));
    pass(model);
    EXPECT_EQ(model->riderDetails().firstName, "Anja");
    // "Local" is lost along with the older first name: the newer side replaces both names instead
    // of being mixed in field by field.
    EXPECT_EQ(model->riderDetails().lastName, "Berg");
    // The outdated change is dropped, not left waiting, so later passes do not send it.
    EXPECT_FALSE(store().read(RiderDetailsStore::profileSyncPendingKey));
}

// The pending mark steers both directions. Without it the account's weight is stored locally and
// nothing is posted; with it the local weight goes up, and the mark is removed once that succeeds.
TEST_F(AccountSyncTest, APendingWeightIsSentAndAPulledOneIsStoredOnlyWhenNothingIsPending)
{
    user()["profile"] = Json {{"onboardedAt", "2026-01-01T00:00:00Z"}};
    user()["weights"] = Json::array({Json {{"date", "2026-01-01"}, {"weightKg", 70.5}}});
    auto model = open();
    pass(model);
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 70.5);
    EXPECT_EQ(requests("POST", QStringLiteral("v1/me/weight")), 0);

    model->saveRiderWeightKG(300, false);
    // 300 kg is above the upper limit, so 250 is what gets stored and later sent.
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 250);
    // The mark holds the calendar day of the change, not a plain flag, so the day is still known
    // when the upload happens later.
    EXPECT_EQ(store().read(RiderDetailsStore::weightSyncPendingKey),
              std::optional<std::string>(CalendarDay::string(scheduler->now(), CalendarDay::utc())));
    pass(model);
    ASSERT_EQ(requests("POST", QStringLiteral("v1/me/weight")), 1);
    EXPECT_EQ(user()["weights"][0]["weightKg"], 250.0);
    EXPECT_FALSE(store().read(RiderDetailsStore::weightSyncPendingKey));

    // A failed weight upload keeps the mark for the next pass.
    model->saveRiderWeightKG(80, false);
    backend.fail("POST", QStringLiteral("v1/me/weight"), LocalFault {.status = 500, .times = 1});
    pass(model);
    EXPECT_TRUE(store().read(RiderDetailsStore::weightSyncPendingKey));
    pass(model);
    EXPECT_FALSE(store().read(RiderDetailsStore::weightSyncPendingKey));
}

// The model opens without the onboarding flag and without an FTP. The account's onboarding date
// and its history entry supply both, so the pass itself moves the rider on to the ready phase.
TEST_F(AccountSyncTest, AnAccountSetUpElsewhereSkipsOnboardingWithItsFTPHistory)
{
    user()["profile"] = Json {{"firstName", "Anna"}, {"onboardedAt", "2026-01-01T00:00:00Z"}};
    user()["ftpHistory"] = Json::array({Json {{"date", "2025-03-01T09:30:00.000Z"}, {"watts", 231}, {"source", "manual"}}});
    auto model = open(false);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    pass(model);
    EXPECT_EQ(model->phase(), AppModel::Phase::ready);
    ASSERT_EQ(model->ftpHistory().entries.size(), 1u);
    EXPECT_EQ(model->ftpHistory().entries[0].watts, 231);
    // The flag is stored as well, so the next launch does not depend on the account to skip
    // onboarding.
    EXPECT_EQ(store().read(AppModel::onboardingCompletedKey), std::optional<std::string>("1"));
    // The first pull's merged details are not pushed over the account's.
    EXPECT_EQ(requests("PATCH", QStringLiteral("v1/me")), 0);
}

// Differs from the test above in that the profile has no onboarding date and there is no FTP
// history. The pass still looks at the account, as checkedAccount shows, but neither sends details
// nor starts the row syncs.
TEST_F(AccountSyncTest, ARiderStillOnboardingPushesNothing)
{
    user()["profile"] = Json {{"firstName", "Anna"}};
    auto model = open(false);
    pass(model);
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    EXPECT_EQ(requests("PATCH", QStringLiteral("v1/me")), 0);
    EXPECT_EQ(requests("GET", QStringLiteral("v1/me/training-zones")), 0);
    EXPECT_EQ(model->checkedAccount(), std::optional<std::string>("anna"));
}

// The FTP history with an account that keeps one on the server.
class FTPHistorySyncTest : public AccountSyncTest {
protected:
    // Has the shape of an entry in the backend's list, so it can seed a history and also be
    // compared with what was uploaded.
    static Json entry(const char* date, int watts, const char* source = "manual")
    {
        return Json {{"date", date}, {"watts", watts}, {"source", source}};
    }
    std::vector<int> watts(const FTPHistory& history)
    {
        std::vector<int> out;
        for (const auto& e : history.entries)
            out.push_back(e.watts);
        return out;
    }
};

// An empty list means that the account keeps a history with nothing in it yet, unlike a user
// without the list at all. Here the local entries move up.
TEST_F(FTPHistorySyncTest, AnEmptyServerHistoryTakesTheLocalOneUpOnceSkippingRefusedEntries)
{
    user()["profile"] = Json {{"onboardedAt", "2026-01-01T00:00:00Z"}};
    user()["ftpHistory"] = Json::array();
    // Set by hand so that open() does not add its own 240 W entry to the three below.
    store().write(AppModel::onboardingCompletedKey, "1");
    UserDefaultsFTPRepository(space.store)
        .replace(FTPHistory {{{200, Date(1000)}, {10, Date(2000)}, {250, Date(3000)}}}); // 10 W is refused
    auto model = open();
    pass(model);
    const Json& server = user()["ftpHistory"];
    ASSERT_EQ(server.size(), 2u);
    // The times are seconds from 2001-01-01: 1000 s is 00:16:40 and 3000 s is 00:50:00. The source
    // tells a moved entry from one the rider typed in.
    EXPECT_EQ(server[0], entry("2001-01-01T00:16:40.000Z", 200, "migrated"));
    EXPECT_EQ(server[1], entry("2001-01-01T00:50:00.000Z", 250, "migrated"));
    EXPECT_EQ(store().read(RiderDetailsStore::ftpHistoryAccountKey), std::optional<std::string>("anna"));
    const int posts = requests("POST", QStringLiteral("v1/me/ftp-history"));
    // The refused 10 W entry was posted as well, hence three requests for two stored entries. A
    // refusal skips the entry and the upload carries on.
    EXPECT_EQ(posts, 3);
    pass(model);
    EXPECT_EQ(requests("POST", QStringLiteral("v1/me/ftp-history")), posts);
}

// A server error, unlike a refused entry, ends the upload at once: a single request is made and
// the later entry is not tried.
TEST_F(FTPHistorySyncTest, AFailedUploadStopsTheMigrationAndTheNextPassStartsAgain)
{
    user()["ftpHistory"] = Json::array();
    UserDefaultsFTPRepository(space.store).replace(FTPHistory {{{200, Date(1000)}, {250, Date(3000)}}});
    backend.fail("POST", QStringLiteral("v1/me/ftp-history"), LocalFault {.status = 500, .times = 1});
    auto model = open();
    pass(model);
    EXPECT_EQ(requests("POST", QStringLiteral("v1/me/ftp-history")), 1);
    // Without this mark the next pass treats the history as not yet moved and starts over.
    EXPECT_FALSE(store().read(RiderDetailsStore::ftpHistoryAccountKey));
    pass(model);
    EXPECT_EQ(user()["ftpHistory"].size(), 2u);
    EXPECT_TRUE(store().read(RiderDetailsStore::ftpHistoryAccountKey));
}

// The mark's time decides which local entries join the server's history; earlier ones are dropped.
TEST_F(FTPHistorySyncTest, AServerHistoryMergesWithTheEntriesMadeBeforeTheAccountWasTakenOver)
{
    user()["ftpHistory"] = Json::array({entry("2001-01-01T00:20:00.000Z", 210), entry("2001-01-01T01:00:00.000Z", 260)});
    UserDefaultsFTPRepository(space.store)
        .replace(FTPHistory {{{190, Date(500)}, {230, Date(3000)}, {270, Date(4000)}}});
    // Entries from 3000 s on were made for this account before its history was taken over.
    const auto marker = std::to_string(static_cast<long long>(Date(3000).unixSeconds() * 1000)) + " anna";
    store().write(RiderDetailsStore::ftpEditedBeforeAccountKey, marker);
    auto model = open();
    // Takes what it needs as parameters because a coroutine copies those into its own frame.
    auto migrate = [](std::shared_ptr<AppModel> m, VelmoraSession s, bool* out) -> QCoro::Task<> {
        *out = co_await m->migrateFTPHistory(s);
    };
    bool onServer = false;
    // No events are run before the check, so the coroutine has to finish within this call.
    migrate(model, session, &onServer);
    EXPECT_TRUE(onServer);
    // In order of time these stand at 1200, 3000, 3600 and 4000 s. The 190 from 500 s and the 240
    // that open() put at 1000 s lie before the mark and are gone.
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {210, 230, 260, 270}));
    EXPECT_FALSE(store().read(RiderDetailsStore::ftpEditedBeforeAccountKey));

    // In a pass the local entries newer than the server's newest go up with the details, and
    // the server's history comes back down.
    store().write(RiderDetailsStore::profileSyncPendingKey, InternetDate::withFractionalSeconds(scheduler->now()));
    pass(model);
    // The server's newest entry is at 3600 s, so 270 at 4000 s goes up while 230 at 3000 s does
    // not. The history pulled afterwards replaces the local one, and 230 disappears with it.
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {210, 260, 270}));
    const Json& server = user()["ftpHistory"];
    EXPECT_EQ(server.size(), 3u);
    EXPECT_EQ(server.back()["watts"], 270);
    EXPECT_EQ(server.back()["source"], "manual");
}

// With no mark, the local entries are not taken as made for this account, and the server's list
// replaces them.
TEST_F(FTPHistorySyncTest, WithoutAMarkTheLocalHistoryBecomesTheServersAndAPendingChangeHoldsThePullBack)
{
    user()["ftpHistory"] = Json::array({entry("2001-01-01T00:20:00.000Z", 210)});
    UserDefaultsFTPRepository(space.store).replace(FTPHistory {{{190, Date(500)}}});
    auto model = open();
    pass(model);
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {210}));

    // A server change arrives while a local one waits to be sent: the local one is not overwritten.
    user()["ftpHistory"].push_back(entry("2001-01-01T00:30:00.000Z", 300));
    // The text is not a readable time, yet its presence alone is enough to hold the pull back.
    store().write(RiderDetailsStore::profileSyncPendingKey, "not a date");
    auto pull = [](std::shared_ptr<AppModel> m, VelmoraSession s) -> QCoro::Task<> { co_await m->pullFTPHistory(s); };
    const int fetches = requests("GET", QStringLiteral("v1/me/ftp-history"));
    pull(model, session);
    // An unchanged count shows that the pull stops before asking the server, not after comparing
    // histories.
    EXPECT_EQ(requests("GET", QStringLiteral("v1/me/ftp-history")), fetches);
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {210}));
    store().remove(RiderDetailsStore::profileSyncPendingKey);
    pull(model, session);
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {210, 300}));
}

// The user has no history list here, so the single FTP in the profile becomes the newest local
// entry. No account mark is written, because no server history was taken over.
TEST_F(FTPHistorySyncTest, AnAccountWithoutAServerHistoryTakesTheProfilesFTP)
{
    user()["profile"] = Json {{"ftpWatts", 275}, {"onboardedAt", "2026-01-01T00:00:00Z"}};
    auto model = open();
    pass(model);
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 275);
    EXPECT_FALSE(store().read(RiderDetailsStore::ftpHistoryAccountKey));
}

// An FTP history that cannot be read is set aside at the launch that finds it and said once; the
// account's FTP then takes its place and the onboarded rider goes on to her home. The next launch
// reads the new history quietly.
TEST_F(FTPHistorySyncTest, AnUnreadableHistoryIsSetAsideOnceAndTheAccountsFTPTakesItsPlace)
{
    // The notices are shared by the whole process, so leftovers from earlier tests have to go
    // first.
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    user()["profile"] = Json {{"ftpWatts", 275}, {"onboardedAt", "2026-01-01T00:00:00Z"}};
    store().write(AppModel::onboardingCompletedKey, "1");
    store().write(UserDefaultsFTPRepository::historyKey, "not json");
    auto model = open();
    // The rider has finished onboarding, but without a readable FTP the model cannot be ready, so
    // it shows onboarding with a message until the pass brings 275 W.
    EXPECT_EQ(model->phase(), AppModel::Phase::onboarding);
    EXPECT_EQ(model->startupMessage(), std::optional<std::string>(AppModel::unreadableFTPText));
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {AppModel::unreadableFTPHistoryText});
    // The unreadable text is kept under a key of its own, so the new history does not overwrite
    // it.
    EXPECT_EQ(store().read(UserDefaultsFTPRepository::corruptBackupKey), std::optional<std::string>("not json"));

    pass(model);
    EXPECT_EQ(watts(model->ftpHistory()), (std::vector<int> {275}));
    EXPECT_EQ(model->phase(), AppModel::Phase::ready);
    EXPECT_FALSE(model->startupMessage());

    model->shutdown();
    auto again = open();
    EXPECT_EQ(again->phase(), AppModel::Phase::ready);
    EXPECT_EQ(watts(again->ftpHistory()), (std::vector<int> {275}));
    // The first launch's notice was taken above, so an empty list means that the second launch
    // raised none.
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
}

// The old setting moves to its new key once the account has accepted it. The first attempt fails,
// which must leave both keys as they were.
TEST_F(AccountSyncTest, AnOlderRideWithOthersNoIsToldToTheAccountAndMoved)
{
    store().write(RideWithOthersSetting::legacyKey, "false");
    backend.fail("PATCH", QStringLiteral("v1/me/ride-social-preferences"), LocalFault {.status = 503, .times = 1});
    auto model = open();
    pass(model);
    EXPECT_EQ(store().read(RideWithOthersSetting::legacyKey), std::optional<std::string>("false"));
    EXPECT_FALSE(store().read(RideWithOthersSetting::key));
    const QString flags = QStringLiteral("v1/me/ride-social-preferences");
    // The preferences are not even fetched while the older "no" has yet to be told, so an answer
    // from the account cannot take its place.
    EXPECT_EQ(requests("GET", flags), 0);
    pass(model);
    EXPECT_FALSE(store().read(RideWithOthersSetting::legacyKey));
    EXPECT_EQ(store().read(RideWithOthersSetting::key), std::optional<std::string>("false"));
    EXPECT_EQ(user()["rideSocialPreferences"]["rideWithOthers"], false);
    EXPECT_EQ(requests("GET", flags), 1);
    EXPECT_TRUE(model->friends().preferencesLoaded());
    EXPECT_FALSE(model->friends().preferences().rideWithOthers);
}

} // namespace
} // namespace tarvik
