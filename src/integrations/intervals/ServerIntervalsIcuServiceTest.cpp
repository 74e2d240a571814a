// Intervals.icu planned workouts through the backend: the local preferences and their
// reconciliation with the account, the workout file cache, and a planned workout of today
// reaching the library's Today row.

#include "account/client/testing/DirectBackendLoader.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/KeyValueStoreJson.h"
#include "testing/ManualScheduler.h"
#include "integrations/intervals/IntervalsWorkoutFileCache.h"
#include "integrations/intervals/ServerIntervalsIcuService.h"
#include "library/page/DeskLibraryPageModel.h"
#include "library/page/PlannedWorkoutsModel.h"
#include "integrations/DeskPlannedRow.h"
#include "integrations/PlannedWorkoutList.h"
#include "localbackend/LocalIntegrations.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "training/CalendarDay.h"
#include "training/Workout.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using F = AthleteProfileField;
using testing_support::await;

// A planned workout's file as Intervals.icu sends it.
const std::string zwo = [] {
    // Encoded by the codec itself, so the text is sure to be in the form the cache accepts. The
    // blocks last 600 and 1200 seconds, the 1800 seconds the Today row test gives its event.
    Workout workout;
    workout.name = "Over-unders";
    workout.blocks = {WorkoutBlock::steady(600, 0.6), WorkoutBlock::steady(1200, 0.9)};
    return ZWOCodec::encode(workout);
}();

// Runs the service against a local backend on which one athlete is already connected. The
// repository, the service's own copy of it and the file cache share one in-memory store, so a test
// can write a preference there and the service sees it on its next read.
class IntervalsServiceTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
        current = session;
        integrations().addIntervalsAthlete("i77", "anna-key");
        await(client->connectIntervals("anna-key", std::nullopt, session));
        direct = testing_support::directClient(*backend);
        // The session is handed over as a function reading the fixture's member, so a test can
        // sign the rider out without building the service again.
        service = std::make_shared<ServerIntervalsIcuService>(
            direct, [this] { return current; }, repository, store);
    }
    localbackend::LocalIntegrations& integrations() const { return backend->get<localbackend::LocalIntegrations>(); }

    VelmoraSession session;
    // What the service sees as signed in. The session above stays valid when this is reset, so
    // tests can still call the client with it.
    std::optional<VelmoraSession> current;
    // Declared before the repository, because members are initialised in this order and the
    // repository takes its pointer from here.
    std::shared_ptr<InMemoryKeyValueStore> store = std::make_shared<InMemoryKeyValueStore>();
    LocalIntervalsIcuRepository repository {store};
    std::shared_ptr<VelmoraClient> direct;
    std::shared_ptr<ServerIntervalsIcuService> service;
};

// Checks both directions of the string mapping: what absent or oddly written values read as, and
// exactly which text the cache writes for each key.
TEST_F(IntervalsServiceTest, PreferencesReadTheirDefaultsAndCacheWritesEveryKey)
{
    EXPECT_FALSE(repository.isConnected());
    EXPECT_TRUE(repository.showWorkouts());
    EXPECT_TRUE(repository.autoUploadRides());
    EXPECT_TRUE(repository.localPreferences().profileSync.empty());
    // The match is exact and case counts: "TRUE" does not connect, and "False" further down does
    // not turn the upload off. Each flag keeps its default on text it does not know.
    store->write(LocalIntervalsIcuRepository::connectedKey, "TRUE");
    EXPECT_FALSE(repository.isConnected());
    store->write(LocalIntervalsIcuRepository::autoUploadKey, "False");
    EXPECT_TRUE(repository.autoUploadRides());

    // The braces hold automatic upload, shown workouts and the profile fields, in that order.
    repository.cache({false, true, {F::weight, F::zones}});
    // Fields outside the set are written as "false" rather than left out, so an older "true" under
    // the same key cannot survive a copy from the account.
    const std::pair<const char*, const char*> written[] = {
        {"intervals_auto_upload_v1", "false"}, {"intervals_show_workouts_v1", "true"}, {"intervals_profile_sync_ftp_v1", "false"}, {"intervals_profile_sync_weight_v1", "true"}, {"intervals_profile_sync_maxHeartRate_v1", "false"}, {"intervals_profile_sync_birthday_v1", "false"}, {"intervals_profile_sync_zones_v1", "true"}};
    for (const auto& [key, value] : written)
        EXPECT_EQ(store->read(key), std::optional<std::string>(value)) << key;
}

// Walks the sync through three states of the account: no settings, settings equal to the defaults
// with no marker here, and settings changed after the marker was written.
TEST_F(IntervalsServiceTest, TheRidersLocalChoiceGoesToAnAccountWithDefaultsOnceThenTheAccountWins)
{
    // No settings on the account yet: nothing changes.
    EXPECT_EQ(await(repository.syncAccountSettings(*client, session)), std::nullopt);
    // Gives the account settings that equal the defaults. That is a different state from having
    // none, where the sync stops early and sends nothing.
    await(client->updateIntegrationSettings(RideIntegration::intervals, IntegrationSettings {}.body(), session));
    repository.cache({false, true, {}});
    // Drops the requests made while setting up, so the PUT counted below is the one the sync
    // itself sends.
    backend->clearRequests();
    const auto first = await(repository.syncAccountSettings(*client, session));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->settings, (IntegrationSettings {false, true, {}}));
    const auto puts = backend->requestsTo("PUT", QStringLiteral("v1/integrations/intervals/settings"));
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json()["autoUpload"], false);
    // The marker carries the user's id, so another account on the same device gets its own first
    // reconciliation.
    EXPECT_EQ(store->read(LocalIntervalsIcuRepository::adoptedKey(session.userID)), std::optional<std::string>("true"));

    // Later the account's settings are copied here, whatever the rider changed locally.
    await(client->updateIntegrationSettings(RideIntegration::intervals, IntegrationSettings {true, false, {F::ftp}}.body(), session));
    // Differs from the account in all three settings, so the final comparison shows which side was
    // copied. With the marker set, the sync takes the copying branch and sends nothing.
    repository.cache({false, true, {}});
    backend->clearRequests();
    await(repository.syncAccountSettings(*client, session));
    EXPECT_TRUE(backend->requestsTo("PUT", QStringLiteral("v1/integrations/intervals/settings")).empty());
    EXPECT_EQ(repository.localPreferences(), (IntegrationSettings {true, false, {F::ftp}}));
}

// Shows the difference between the two calls once signed out: a file fetched earlier still comes
// from the cache, while the list of planned workouts needs a session and fails.
TEST_F(IntervalsServiceTest, AWorkoutFileIsCachedAndServedSignedOut)
{
    integrations().planIntervalsEvent("i77", Json {{"id", "e1"}, {"startDateLocal", "2026-03-01"}}, zwo);
    EXPECT_EQ(await(service->workoutZWO("e1")), zwo);
    backend->clearRequests();
    // The first call has filled the cache by now; from here the service finds no session.
    current.reset();
    // Cached: no request, even signed out.
    EXPECT_EQ(await(service->workoutZWO("e1")), zwo);
    EXPECT_TRUE(backend->requests().empty());
    try {
        // The failure surfaces when the task is awaited. The line after it is reached only if
        // nothing was thrown, and then fails the test.
        await(service->plannedWorkouts(Date(0), Date(0)));
        ADD_FAILURE() << "no failure";
    } catch (const Error& error) {
        EXPECT_EQ(error.description(), "Not connected to Intervals.icu.");
    }
}

// The settings as the cache leaves them: what each write cost and what is held.
class MeasuredStore final : public KeyValueStore {
public:
    std::optional<std::string> read(std::string_view key) override
    {
        const auto found = values.find(std::string(key));
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void write(std::string_view key, std::string_view value) override
    {
        // Adds up the values of every write, overwrites included, so the difference between two
        // readings is what the steps between them cost. Keys are not counted here, though they are
        // in the total held.
        written += value.size();
        largestWrite = std::max(largestWrite, value.size());
        // Both views are copied into owned strings, since they may point at memory that ends with
        // the call.
        values[std::string(key)] = std::string(value);
    }
    void remove(std::string_view key) override { values.erase(std::string(key)); }
    std::size_t held() const
    {
        std::size_t bytes = 0;
        for (const auto& [key, value] : values)
            bytes += key.size() + value.size();
        return bytes;
    }

    std::map<std::string, std::string> values;
    std::size_t written = 0;
    std::size_t largestWrite = 0;
};

// Only files that read as workouts, each within its bound, are kept, one key per event; however
// many are fetched, the settings hold no more than the cache's bound and a fetch writes little
// more than its own file. The single value of the earlier cache goes.
TEST_F(IntervalsServiceTest, WorkoutFilesAreCachedOneKeyPerEventWithinTheirBounds)
{
    // Longer than the limit by exactly the length of the workout, since the spaces alone already
    // fill it.
    const std::string padded = zwo + std::string(IntervalsWorkoutFileCache::fileLimit, ' ');
    // Trailing spaces do not stop the file from reading as a workout, so in the table below its
    // size is the sole reason it is not kept.
    ASSERT_NO_THROW(ZWOCodec::parse(padded));
    struct Case {
        const char* name;
        std::string file;
        bool kept;
    };
    const Case cases[] = {
        {"a workout", zwo, true},
        {"a text that is no workout", "# Notes\n\nNot a workout.", false},
        {"a workout longer than a file may be", padded, false},
    };
    int event = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so nothing kept by the one before can answer. The repository
        // stays on the fixture's store, which leaves only the cache's keys in this one.
        const auto measured = std::make_shared<MeasuredStore>();
        const auto own = std::make_shared<ServerIntervalsIcuService>(
            direct, [this] { return current; }, repository, measured);
        // The backend is shared by the cases, so each plans its event under an id of its own: k1,
        // k2 and k3.
        const std::string id = "k" + std::to_string(++event);
        integrations().planIntervalsEvent("i77", Json {{"id", id}, {"startDateLocal", "2026-03-01"}}, c.file);
        // The caller gets the text unchanged in all three cases, even the one that is no workout:
        // what the cache declines is still a valid answer.
        EXPECT_EQ(await(own->workoutZWO(id)), c.file);
        backend->clearRequests();
        EXPECT_EQ(await(own->workoutZWO(id)), c.file);
        // The second call tells kept from not kept: a kept file causes no request, while one that
        // was declined has to be fetched again.
        EXPECT_EQ(backend->requests().empty(), c.kept) << "a file not kept is asked for again";
        EXPECT_EQ(measured->values.count(IntervalsWorkoutFileCache::fileKeyPrefix + id), c.kept ? 1u : 0u);
    }

    const auto measured = std::make_shared<MeasuredStore>();
    // Put straight into the map rather than through write, so these 1000 bytes stay out of the
    // count of what the cache writes.
    measured->values[IntervalsWorkoutFileCache::formerKey] = std::string(1000, 'x');
    const auto own = std::make_shared<ServerIntervalsIcuService>(
        direct, [this] { return current; }, repository, measured);
    // Padded to exactly the file limit, the largest size that is still kept.
    const std::string large = zwo + std::string(IntervalsWorkoutFileCache::fileLimit - zwo.size(), ' ');
    // Sixteen files of 256 KiB fill the 4 MiB total, so 24 fetches push at least eight out.
    constexpr int fetches = 24;
    for (int i = 0; i < fetches; ++i) {
        const std::string id = "big" + std::to_string(i);
        integrations().planIntervalsEvent("i77", Json {{"id", id}, {"startDateLocal", "2026-03-01"}}, large);
        const std::size_t before = measured->written;
        EXPECT_EQ(await(own->workoutZWO(id)), large);
        // The 4096 bytes leave room for the index that is written beside the file. Writing all the
        // kept files again on a fetch would pass this bound as soon as a second file was held.
        EXPECT_LT(measured->written - before, large.size() + 4096) << "one file and the index";
    }
    // The sum includes the keys and the index, which the limit on the files does not count; the
    // allowance covers them.
    EXPECT_LE(measured->held(), IntervalsWorkoutFileCache::totalLimit + 4096);
    EXPECT_FALSE(measured->values.count(IntervalsWorkoutFileCache::formerKey));
    // The newest are kept, the oldest went.
    backend->clearRequests();
    await(own->workoutZWO("big" + std::to_string(fetches - 1)));
    EXPECT_TRUE(backend->requests().empty());
    // The first file fetched is among those pushed out, so it is asked for again. The newest
    // caused no request, which makes this the only one since the list was cleared.
    await(own->workoutZWO("big0"));
    EXPECT_EQ(backend->requests().size(), 1u);
}

// Follows a planned event from the backend through the service into the page's row for today, then
// checks that the rider's preference takes it out again.
TEST_F(IntervalsServiceTest, APlannedWorkoutOfTodayAppearsInTheLibrarysTodayRow)
{
    // The clock stands at six in the morning of 10 March in a calendar with no offset, so the
    // event at 17:00Z falls on the same day and the one on 12 March does not.
    const auto clock = std::make_shared<ManualScheduler>(*CalendarDay::at(2026, 3, 10, 6, Calendar::fixed(0)));
    integrations().planIntervalsEvent("i77",
                                      Json {{"id", "e-today"}, {"startDateLocal", "2026-03-10T17:00:00Z"}, {"name", "Over-unders"}, {"durationS", 1800}, {"tss", 40}},
                                      zwo);
    integrations().planIntervalsEvent("i77", Json {{"id", "e-later"}, {"startDateLocal", "2026-03-12T17:00:00Z"}, {"name", "Later"}},
                                      zwo);
    repository.setConnected(true);

    DeskLibraryServices services;
    services.intervals = service;
    services.rideHistory = std::make_shared<InMemoryRideHistory>();
    services.standardSettings = std::make_shared<InMemoryKeyValueStore>();
    services.clock = clock;
    services.calendar = Calendar::fixed(0);
    services.rideUnderway = [] { return false; };
    DeskLibraryState state;
    TodaysPlansModel plans;
    DeskLibraryPageModel page(std::move(services), &state, &plans);
    // A window wide enough for four columns: two places for today's plans.
    page.setPageWidth(1400);
    page.appear();
    // Reads the row afresh at each call, so it serves both as the condition to wait for and as the
    // check after hiding. The plan is tested first because an entry may have none.
    const auto planned = [&page] {
        for (const auto& entry : page.today())
            if (entry.plan && entry.plan->id == "e-today")
                return true;
        return false;
    };
    // The plans arrive asynchronously. Waiting for today's event first gives the check on the
    // later one a filled row to look at; an empty row would pass it without proving anything.
    ASSERT_TRUE(testing_support::runUntil(planned));
    for (const auto& entry : page.today())
        EXPECT_FALSE(entry.plan && entry.plan->id == "e-later");

    // Hidden by the rider's choice, it leaves the row.
    store->write(LocalIntervalsIcuRepository::showWorkoutsKey, "false");
    // The preference is written behind the page's back, so the page has to appear again to read
    // it. There is no wait here: the plan must be gone as soon as the call returns.
    page.appear();
    EXPECT_FALSE(planned());
}

// Planned values as the backend may send them reach the rows within what a workout can be: a
// training stress within its range, no length that is none, a name of one short line that shows.
TEST_F(IntervalsServiceTest, PlannedValuesReachTheRowsWithinWhatAWorkoutCanBe)
{
    struct Case {
        const char* name;
        Json fields;
        std::string shownName;
        std::optional<std::string> tss;
        std::optional<std::string> duration;
    };
    // 1,048,576 bytes, of which the row may show no more than the list's limit for names.
    const std::string longName(1 << 20, 'a');
    // Values out of range are pulled to the nearest bound where one makes sense: 1e19, beyond any
    // 64-bit integer, shows as 9999 TSS, -40 as 0 TSS, and 1e12 seconds as 24h 00m. A negative
    // length has no sensible bound and shows nothing. Names lose their direction marks and
    // whatever follows the first line; one left with nothing visible becomes "Workout".
    const Case cases[] = {
        {"a TSS past the integers", Json {{"name", "Hard"}, {"tss", 1e19}}, "Hard", "9999 TSS", std::nullopt},
        {"the largest TSS", Json {{"name", "Hard"}, {"tss", 1e308}}, "Hard", "9999 TSS", std::nullopt},
        {"a TSS below nothing", Json {{"name", "Easy"}, {"tss", -40}}, "Easy", "0 TSS", std::nullopt},
        {"a length below nothing", Json {{"name", "Easy"}, {"durationS", -1e308}}, "Easy", std::nullopt, std::nullopt},
        {"a length of years", Json {{"name", "Long"}, {"durationS", 1e12}}, "Long", std::nullopt, "24h 00m"},
        {"a name of a megabyte", Json {{"name", longName}}, std::string(PlannedWorkoutList::maxNameBytes, 'a'), std::nullopt, std::nullopt},
        {"a name turned by a bidi override", Json {{"name", "\u202Eevil\u202C ride"}}, "evil ride", std::nullopt, std::nullopt},
        {"a name of two lines", Json {{"name", "Tempo\nSecond line"}}, "Tempo", std::nullopt, std::nullopt},
        {"a name that shows nothing", Json {{"name", "\u200B\u3000"}}, "Workout", std::nullopt, std::nullopt},
    };
    const Calendar calendar = Calendar::fixed(0);
    const Date day = *CalendarDay::at(2026, 3, 15, 12, calendar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json event = c.fields;
        event["id"] = "v1";
        event["startDateLocal"] = "2026-03-15T12:00:00Z";
        // Copied once the shared fields are set, so the two events differ only in id and date.
        Json farOff = event;
        farOff["id"] = "v2";
        farOff["startDateLocal"] = "9999-03-15";
        // The answer holds both events whatever days were asked for, so leaving out the far one is
        // up to the reading side. The events are captured by value because the handler stays
        // registered after this pass of the loop.
        backend->route("GET", QStringLiteral("v1/integrations/intervals/events"), [event, farOff](localbackend::LocalRequest&) {
            return localbackend::LocalResponse::of(Json {{"events", Json::array({event, farOff})}});
        });
        // The same day as oldest and newest asks for one single day.
        const auto read = await(direct->intervalsEvents(day, day, session, calendar));
        // An assertion that ends the test, since the next line takes the first element and an
        // empty list has none.
        ASSERT_EQ(read.size(), 1u) << "the day asked for alone";
        const DeskPlannedRow row(read.front(), calendar, day);
        EXPECT_EQ(row.name, c.shownName);
        EXPECT_EQ(row.tss, c.tss);
        EXPECT_EQ(row.duration, c.duration);
    }
}

// Answers of 20,000 events the backend might send for a month: each loads as a month's list,
// without the fetches of their workout files nesting one inside another, asking once per
// distinct event id and never for an id no path may hold.
TEST_F(IntervalsServiceTest, AnswersOfTwentyThousandEventsLoadAMonthAskingOncePerDistinctEvent)
{
    constexpr int count = 20000;
    const std::string inMonth = "2026-03-15T12:00:00Z";
    struct Case {
        const char* name;
        std::function<Json(int)> event;
        std::size_t listed;
        std::size_t asked;
    };
    // Gives for each answer the number of workouts listed and of files asked for. Distinct ids
    // stop at the list's maximum for both, so entries cut from the list cost no request. A slash
    // would change the path of the file's request, so those ids are dropped entirely, and a
    // repeated id counts once.
    const Case cases[] = {
        // Every file missing: each 404 comes back before its fetch suspends.
        {"distinct ids", [&](int i) { return Json {{"id", "e" + std::to_string(i)}, {"startDateLocal", inMonth}}; },
         PlannedWorkoutList::maxCount, PlannedWorkoutList::maxCount},
        {"ids with a slash", [&](int i) { return Json {{"id", "a/" + std::to_string(i)}, {"startDateLocal", inMonth}}; }, 0, 0},
        {"one id again and again", [&](int) { return Json {{"id", "same"}, {"startDateLocal", inMonth}}; }, 1, 1},
        {"dates outside the month",
         [&](int i) {
             // The remainder cycles through the four dates, 5000 events each: the years 0 and
             // 9999, then a day after and a day before the month asked for.
             static const char* const dates[] = {"0000-03-15", "9999-03-15", "2026-04-15T12:00:00Z", "2026-02-14T12:00:00Z"};
             return Json {{"id", "o" + std::to_string(i)}, {"startDateLocal", dates[i % 4]}};
         },
         0, 0},
    };
    repository.setConnected(true);
    for (const Case& c : cases) {
        Json events = Json::array();
        for (int i = 0; i < count; ++i)
            events.push_back(c.event(i));
        backend->route("GET", QStringLiteral("v1/integrations/intervals/events"),
                       [events](localbackend::LocalRequest&) { return localbackend::LocalResponse::of(Json {{"events", events}}); });
        backend->clearRequests();
        // A new model for each case, so no list or error carries over from the one before.
        const auto model = std::make_shared<PlannedWorkoutsModel>(service, Calendar::fixed(0));
        await(model->load(*CalendarDay::at(2026, 3, 1, 12, Calendar::fixed(0)), *CalendarDay::at(2026, 3, 31, 12, Calendar::fixed(0))));
        // A file that cannot be found is not an error of the month: with distinct ids each fetch
        // fails, and the workouts are still listed.
        EXPECT_EQ(model->error(), std::nullopt) << c.name;
        EXPECT_EQ(model->workouts().size(), c.listed) << c.name;
        // Counted by the real path, which holds the event's id, while the filter matches the
        // route's pattern. The size of the map is then the number of distinct events asked for,
        // and each value shows how often.
        std::map<QString, int> asked;
        for (const auto& request : backend->requestsTo("GET", QStringLiteral("v1/integrations/intervals/events/{id}/workout.zwo")))
            ++asked[request.path];
        EXPECT_EQ(asked.size(), c.asked) << c.name;
        for (const auto& [path, times] : asked)
            EXPECT_EQ(times, 1) << c.name << " " << path.toStdString();
    }
}

} // namespace
} // namespace tarvik
