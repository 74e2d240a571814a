#include "ride/recording/cache/HistoryCache.h"

#include "foundation/Error.h"
#include "testing/ManualScheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// An account ride with three seconds of power, starting on the given day of May 2024.
VelmoraActivity activity(const std::string& id, int day, std::optional<std::string> clientID = std::nullopt)
{
    VelmoraActivity a;
    a.id = id;
    a.startedAt = "2024-05-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "T07:30:00Z";
    a.clientActivityId = std::move(clientID);
    a.streams = VelmoraActivity::Streams {{0, 1, 2}, std::nullopt, std::nullopt, std::nullopt, std::vector<std::optional<double>> {200, 210, 220}};
    return a;
}

// The account as the cache sees it: every call answers after a virtual second (or the delay set
// for its cursor), from pages scripted by cursor ("" for the first page) and activities by id.
class FakeRemote final : public RemoteRideHistory {
public:
    explicit FakeRemote(ManualScheduler& scheduler) : scheduler(scheduler) {}

    QCoro::Task<RemoteHistoryPage> remoteHistoryPage(std::optional<std::string> cursor) override
    {
        const std::string key = cursor.value_or("");
        requests.push_back(key);
        const double delay = delays.count(key) ? delays.at(key) : 1.0;
        co_await sleepFor(scheduler, delay);
        if (failing)
            throw MessageError("The backend is unreachable.");
        co_return pages.at(key);
    }

    QCoro::Task<VelmoraActivity> remoteActivity(std::string id) override
    {
        activityRequests.push_back(id);
        co_await sleepFor(scheduler, 1);
        const auto found = activities.find(id);
        if (found == activities.end())
            throw MessageError("No such activity.");
        co_return found->second;
    }

    void page(const std::string& cursor, const std::string& account, std::vector<VelmoraActivity> items,
              std::optional<std::string> next)
    {
        for (const auto& a : items)
            activities[a.id] = a;
        pages[cursor] = RemoteHistoryPage {account, std::move(items), std::move(next)};
    }

    ManualScheduler& scheduler;
    std::map<std::string, RemoteHistoryPage> pages;
    std::map<std::string, double> delays;
    std::map<std::string, VelmoraActivity> activities;
    std::vector<std::string> requests;
    std::vector<std::string> activityRequests;
    bool failing = false;
};

class HistoryCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        HistoryCache::reset();
        HistoryCache::setBackgroundRunner([this](std::function<void()> job) { jobs.push_back(std::move(job)); });
    }
    // Loads still on their way end (writing nothing after the reset) while the scheduler they
    // sleep on is alive, so no coroutine is left suspended.
    void TearDown() override
    {
        HistoryCache::reset();
        advance(10);
    }

    // Virtual time, then every trace build and every resumption it leads to.
    void advance(double seconds)
    {
        remote->scheduler.advance(seconds);
        drain();
    }
    void drain()
    {
        do {
            while (!jobs.empty()) {
                auto job = std::move(jobs.front());
                jobs.pop_front();
                job();
            }
            QCoreApplication::processEvents();
            scheduler.runDue();
        } while (!jobs.empty());
    }

    // Starts the call and notes how it ended.
    static QCoro::Task<> note(QCoro::Task<> call, std::vector<std::string>* log)
    {
        try {
            co_await call;
            log->push_back("ok");
        } catch (const Error& error) {
            log->push_back(error.description());
        }
    }

    std::vector<std::string> itemIDs() const
    {
        std::vector<std::string> ids;
        if (HistoryCache::remote())
            for (const auto& row : HistoryCache::remote()->items)
                ids.push_back(row.id);
        return ids;
    }

    ManualScheduler scheduler;
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>(scheduler);
    std::deque<std::function<void()>> jobs;
};

TEST_F(HistoryCacheTest, ConcurrentRefreshesShareOneRequestAndItsOutcome)
{
    remote->page("", "rider-a", {activity("a3", 3, "Ride-ABC"), activity("a2", 2)}, std::nullopt);
    std::vector<std::string> log;
    note(HistoryCache::refresh(remote), &log);
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(remote->requests.size(), 1u);
    EXPECT_EQ(log, (std::vector<std::string> {"ok", "ok"}));
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"a3", "a2"}));
    EXPECT_EQ(HistoryCache::remote()->clientIDs.at("ride-abc"), "a3");

    remote->failing = true;
    log.clear();
    note(HistoryCache::refresh(remote), &log);
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(remote->requests.size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string> {"The backend is unreachable.", "The backend is unreachable."}));
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"a3", "a2"})); // left as it was
}

TEST_F(HistoryCacheTest, RefreshAfterPagingKeepsOlderRowsAndTheDeeperCursor)
{
    remote->page("", "rider-a", {activity("a9", 9), activity("a8", 8)}, "c1");
    remote->page("c1", "rider-a", {activity("a7", 7), activity("a6", 6)}, "c2");
    remote->page("c2", "rider-a", {activity("a5", 5), activity("a4", 4)}, "c3");
    std::vector<std::string> log;
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    for (int i = 0; i < 2; ++i) {
        note(HistoryCache::loadMore(remote), &log);
        advance(1);
    }
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"a9", "a8", "a7", "a6", "a5", "a4"}));
    EXPECT_EQ(HistoryCache::remote()->cursor, "c3");

    // a8 was deleted on the account, a10 is new: the first page now ends at a7.
    remote->page("", "rider-a", {activity("a10", 10), activity("a9", 9), activity("a7", 7)}, "c1");
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"a10", "a9", "a7", "a6", "a5", "a4"}));
    EXPECT_EQ(HistoryCache::remote()->cursor, "c3");

    // Fewer rides than a page: the cache becomes exactly that page.
    remote->page("", "rider-a", {activity("a10", 10)}, std::nullopt);
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"a10"}));
    EXPECT_FALSE(HistoryCache::remote()->cursor);

    // No cursor: loadMore asks nothing.
    const auto asked = remote->requests.size();
    note(HistoryCache::loadMore(remote), &log);
    advance(1);
    EXPECT_EQ(remote->requests.size(), asked);
    EXPECT_EQ(log, std::vector<std::string>(6, "ok"));
}

TEST_F(HistoryCacheTest, AnotherAccountReplacesTheRowsAndAStalePageIsDropped)
{
    remote->page("", "rider-a", {activity("a9", 9), activity("a8", 8)}, "c1");
    remote->page("c1", "rider-a", {activity("a7", 7)}, std::nullopt);
    std::vector<std::string> log;
    note(HistoryCache::refresh(remote), &log);
    advance(1);

    // The next page of the first account is slow; meanwhile a refresh brings another account.
    remote->delays["c1"] = 2;
    note(HistoryCache::loadMore(remote), &log);
    remote->page("", "rider-b", {activity("b5", 5)}, "d1");
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"b5"}));
    advance(1); // the first account's page arrives and is dropped
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"b5"}));
    EXPECT_EQ(HistoryCache::remote()->cursor, "d1");
    EXPECT_EQ(log, std::vector<std::string>(3, "ok"));
}

TEST_F(HistoryCacheTest, LoadsThatFinishAfterAResetWriteNothing)
{
    remote->page("", "rider-a", {activity("a9", 9)}, "c1");
    remote->page("c1", "rider-a", {activity("a8", 8)}, std::nullopt);
    std::vector<std::string> log;

    // A first page on its way when the rider signs out.
    note(HistoryCache::refresh(remote), &log);
    HistoryCache::reset();
    advance(1);
    EXPECT_FALSE(HistoryCache::remote());
    EXPECT_TRUE(HistoryCache::remoteTraces().empty());

    // The next rider's refresh is a load of its own, not the old one.
    remote->page("", "rider-b", {activity("b1", 1)}, "d1");
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    EXPECT_EQ(itemIDs(), (std::vector<std::string> {"b1"}));
    advance(1); // b1's trace
    EXPECT_TRUE(HistoryCache::remoteTraces().count("b1"));

    // A next page and a trace, each on its way when the cache is reset.
    remote->page("", "rider-a", {activity("a9", 9)}, "c1");
    HistoryCache::reset();
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    note(HistoryCache::loadMore(remote), &log);
    auto trace = HistoryCache::trace("a8", remote);
    ASSERT_TRUE(trace);
    HistoryCache::reset();
    advance(1);
    EXPECT_FALSE(HistoryCache::remote());
    EXPECT_TRUE(HistoryCache::remoteTraces().empty());
    ASSERT_TRUE(trace->isFinished());
    std::optional<std::optional<RideMiniTrace>> given;
    [](HistoryCache::TraceTask task, std::optional<std::optional<RideMiniTrace>>* out) -> QCoro::Task<> {
        const auto value = co_await task.result();
        *out = value;
    }(*trace, &given);
    ASSERT_TRUE(given);
    EXPECT_FALSE(*given); // no trace of the old rider's ride reaches anybody
    EXPECT_EQ(log, std::vector<std::string>(4, "ok"));
}

TEST_F(HistoryCacheTest, TraceBuiltAfterAResetIsNotKept)
{
    remote->page("", "rider-a", {activity("a9", 9)}, std::nullopt);
    auto trace = HistoryCache::trace("a9", remote);
    remote->scheduler.advance(1); // the activity arrived; its trace waits to be built
    QCoreApplication::processEvents();
    ASSERT_EQ(jobs.size(), 1u);
    HistoryCache::reset();
    drain();
    EXPECT_TRUE(HistoryCache::remoteTraces().empty());
    EXPECT_TRUE(trace->isFinished());
}

TEST_F(HistoryCacheTest, AccountTracesAreSharedCachedAndRetriedAfterAFailure)
{
    remote->page("", "rider-a", {activity("a9", 9), activity("a8", 8)}, std::nullopt);
    std::vector<std::string> log;
    note(HistoryCache::refresh(remote), &log);
    advance(1);
    // The page started both traces; asking again gives the loading task.
    EXPECT_EQ(remote->activityRequests, (std::vector<std::string> {"a9", "a8"}));
    auto loading = HistoryCache::trace("a9", remote);
    ASSERT_TRUE(loading);
    note([](std::vector<std::string> ids) -> QCoro::Task<> { co_await HistoryCache::awaitTraces(ids); }({"a9", "a8", "zz"}), &log);
    advance(1);
    EXPECT_EQ(remote->activityRequests.size(), 2u);
    EXPECT_EQ(log, (std::vector<std::string> {"ok", "ok"}));
    ASSERT_TRUE(HistoryCache::remoteTraces().count("a9"));
    EXPECT_EQ(HistoryCache::remoteTraces().at("a9").power.size(), 1u);
    EXPECT_FALSE(HistoryCache::trace("a9", remote)); // cached: the caller reads the map

    // An activity that cannot be had caches nothing, and the next call asks again.
    auto missing = HistoryCache::trace("gone", remote);
    advance(1);
    EXPECT_TRUE(missing->isFinished());
    EXPECT_FALSE(HistoryCache::remoteTraces().count("gone"));
    EXPECT_TRUE(HistoryCache::trace("gone", remote));
}

TEST_F(HistoryCacheTest, CompletedRideTakesWorkoutAndBlocksFromTheCachedRow)
{
    auto a = activity("a9", 9);
    a.ride = VelmoraActivity::RideMetadata {"w-7", std::nullopt, true};
    a.card = VelmoraActivity::Card {std::vector<RidePlanBlock> {{600, 100, 200}}};
    remote->page("", "rider-a", {a}, std::nullopt);
    std::vector<std::string> log;
    note(HistoryCache::refresh(remote), &log);
    advance(1);

    auto bare = activity("a9", 9); // the detail endpoint's copy without metadata or card
    const auto ride = HistoryCache::completedRide(bare);
    EXPECT_EQ(ride.summary.workoutID, "w-7");
    EXPECT_TRUE(ride.summary.banded);
    EXPECT_EQ(ride.summary.plannedBlocks, a.card->targets);
    EXPECT_EQ(ride.records.size(), 3u);
    EXPECT_FALSE(HistoryCache::completedRide(activity("other", 1)).summary.workoutID);
}

class HistoryCacheLocalTest : public HistoryCacheTest {
protected:
    void SetUp() override
    {
        HistoryCacheTest::SetUp();
        folder = fs::path(testing::TempDir()) / ("history-cache-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        HistoryCacheTest::TearDown();
        fs::remove_all(folder);
    }

    // A complete ride with a ride file of `rows` seconds at 200 W.
    void recordRide(SQLiteRideHistory& history, const std::string& id, int rows, std::int64_t startMs)
    {
        RideRecorder recorder(folder);
        RecordingRide r;
        r.id = id;
        r.name = id;
        r.startMilliseconds = startMs;
        r.dataPath = recorder.begin(id, startMs).string();
        history.startRecording(r);
        for (int i = 0; i < rows; ++i) {
            RideRecord record;
            record.elapsed = i + 1;
            record.sample.powerWatts = 200;
            recorder.append(record);
        }
        recorder.finalize();
        auto summary = RideSummary::fromRecords(id, id, RideRecorder::read(folder / ("ride_" + id + ".dat")).records, 250);
        summary.startTime = Date::fromUnix(double(startMs) / 1000);
        history.finalizeRecording(id, summary);
    }

    static QCoro::Task<> keep(QCoro::Task<std::optional<RideMiniTrace>> call, std::optional<std::optional<RideMiniTrace>>* out)
    {
        const auto value = co_await call;
        *out = value;
    }

    fs::path folder;
};

TEST_F(HistoryCacheLocalTest, LocalTracesComeFromRideFilesOrTheHistory)
{
    auto history = std::make_shared<SQLiteRideHistory>(folder / "velmora_rides.db", folder);
    recordRide(*history, "old", 30, 1'700'000'000'000);
    recordRide(*history, "new", 60, 1'700'100'000'000);
    recordRide(*history, "broken", 10, 1'600'000'000'000);
    fs::resize_file(folder / "ride_broken.dat", 3); // shorter than its header

    HistoryCache::preloadLocal(history, 2);
    drain();
    EXPECT_EQ(HistoryCache::localTraces().size(), 2u);
    EXPECT_EQ(HistoryCache::localTraces().at("new").duration, 60);

    std::optional<std::optional<RideMiniTrace>> got;
    keep(HistoryCache::localTrace("broken", history), &got);
    drain();
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got);
    EXPECT_FALSE(HistoryCache::localTraces().count("broken"));

    // A read on its way when the rider switches is not kept.
    got.reset();
    HistoryCache::reset();
    keep(HistoryCache::localTrace("old", history), &got);
    HistoryCache::reset();
    drain();
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got);
    EXPECT_TRUE(HistoryCache::localTraces().empty());

    // A history without ride file locations: the trace is built from the ride's own records.
    auto memory = std::make_shared<InMemoryRideHistory>();
    RecordingRide r;
    r.id = "new";
    r.dataPath = (folder / "ride_new.dat").string();
    memory->startRecording(r);
    memory->finalizeRecording("new", RideSummary {});
    got.reset();
    keep(HistoryCache::localTrace("new", memory), &got);
    EXPECT_TRUE(jobs.empty()); // built on the spot
    drain();
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->duration, 60);
}

// Handing out a cached trace once emptied the cache's own copy (the task took it by move), so the
// row drew no power the next time it asked, and nor did any other row of that ride.
TEST_F(HistoryCacheLocalTest, ACachedTraceIsHandedOutAsOftenAsAsked)
{
    auto history = std::make_shared<SQLiteRideHistory>(folder / "velmora_rides.db", folder);
    recordRide(*history, "new", 60, 1'700'100'000'000);
    HistoryCache::preloadLocal(history, 1);
    drain();
    ASSERT_EQ(HistoryCache::localTraces().count("new"), 1u);
    const RideMiniTrace cached = HistoryCache::localTraces().at("new");
    ASSERT_FALSE(cached.power.empty());
    for (int ask = 0; ask < 2; ++ask) {
        std::optional<std::optional<RideMiniTrace>> got;
        keep(HistoryCache::localTrace("new", history), &got);
        drain();
        ASSERT_TRUE(got && *got) << ask;
        EXPECT_EQ((*got)->power, cached.power) << ask;
        EXPECT_EQ((*got)->targets, cached.targets) << ask;
        EXPECT_EQ(HistoryCache::localTraces().at("new").power, cached.power) << ask;
    }
}

} // namespace
} // namespace tarvik
