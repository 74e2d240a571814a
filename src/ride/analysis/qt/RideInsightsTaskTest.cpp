/*
 * Runs RideInsightsTask::load against a history held in memory and ride files in a temporary
 * folder, and checks what it returns, logs and reads. The fixture's load() queues the background
 * jobs and alternates between running them and the Qt event loop until the coroutine delivers, so
 * jobs run on the test's own thread and can be counted. The history counts its lookups, which
 * shows whether a ride was asked for again or passed over. Digests outlive a single test, so cache
 * sizes are compared as differences.
 */
#include "ride/analysis/qt/RideInsightsTask.h"

#include "foundation/Error.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "ride/recording/RideRecorder.h"
#include "ride/analysis/testing/RideInsightsLoaderInternals.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace tarvik {
namespace {

using namespace test_rides;

// The text comes back through description(), and the failure test expects it word for word at the
// end of the log line.
struct StoreError final : Error {
    explicit StoreError(std::string text) : text(std::move(text)) {}
    std::string description() const override { return text; }
    std::string text;
};

// A history of summaries and ride files that counts what the loader asks of it.
class CountingHistory final : public RideHistoryRepository {
public:
    void startRecording(const RecordingRide&) override {}
    void finalizeRecording(const std::string&, const RideSummary&) override {}
    void markInterrupted(const std::string&) override {}
    std::vector<RecordingRide> recordingRides() override { return {}; }
    std::vector<RideSummary> listSummaries() override
    {
        if (listFails)
            throw StoreError("The history is locked.");
        return summaries;
    }
    std::optional<CompletedRide> ride(const std::string& id) override
    {
        // Counted before the lookup, so a miss counts as a request too. The same holds for
        // dataURL().
        ++rideCalls;
        const auto found = stored.find(id);
        if (found == stored.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<std::filesystem::path> dataURL(const std::string& id) override
    {
        ++urlCalls;
        const auto found = files.find(id);
        if (found == files.end())
            return std::nullopt;
        // The path is returned without a look at the disk, so a test can name a file that does not
        // exist and make the reading fail instead of the lookup.
        return found->second;
    }
    void deleteRide(const std::string&) override {}
    std::set<std::string> pendingReviewIDs() override { return {}; }
    void setPendingReview(const std::string&, bool) override {}
    std::set<std::string> simulationIDs() override { return {}; }
    void markReal(const std::string&) override {}
    void updateDevices(const std::string&, const std::vector<RideDevice>&) override {}
    void updateRender(const std::string&, const RideRender&) override {}
    void markBanded(const std::string&) override {}

    std::vector<RideSummary> summaries;
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, CompletedRide> stored;
    bool listFails = false;
    int urlCalls = 0;
    int rideCalls = 0;
};

// A fixed start, from which the other rides are placed in whole days or seconds, so no result
// depends on when the tests run.
const Date viewedStart = Date::fromUnix(1780000000.0);
constexpr double dayLength = 86400;

// A workout of three 5-minute intervals at 250 W with the given heart rate.
std::vector<RideRecord> workout(int bpm, int watts = 250)
{
    std::vector<RideRecord> r;
    hold(r, 300, {.watts = 120, .bpm = 110, .cadence = 90, .target = 120});
    for (int i = 0; i < 3; ++i) {
        // The target stays 250 W whatever was ridden: a ride held at 240 W still counts as a
        // repeat of the 250 W intervals. One workout is 300 + 3 × (300 + 120) = 1560 records, one
        // per second.
        hold(r, 300, {.watts = watts, .bpm = bpm, .cadence = 90, .target = 250});
        hold(r, 120, {.watts = 120, .bpm = 120, .cadence = 90, .target = 120});
    }
    return r;
}

class RideInsightsTaskTest : public testing::Test {
protected:
    void SetUp() override
    {
        // load() turns the Qt event loop, which needs an application object to exist first.
        testApplication();
        // The process id and the test name keep test programs that run side by side out of each
        // other's folders. What an earlier run left under the same name is removed before the
        // folder is made.
        folder = std::filesystem::temp_directory_path() / ("tarvik-insights-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        history = std::make_shared<CountingHistory>();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A unique id per test: the digest cache lasts for the whole test program.
    std::string idOf(const std::string& name) const
    {
        return std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name;
    }

    RideSummary summary(const std::string& name, double daysBefore, std::string workoutName = "Threshold")
    {
        RideSummary s;
        s.id = idOf(name);
        s.name = std::move(workoutName);
        // A negative distance lies after the viewed ride: -1 gives a start 86400 seconds later.
        s.startTime = viewedStart.addingSeconds(-daysBefore * dayLength);
        // Differs from the 70 of the viewed ride, so a check on the load shows which ride it came
        // from.
        s.tss = 60;
        return s;
    }

    // An earlier ride in the history, with its ride file.
    void addRide(const RideSummary& s, const std::vector<RideRecord>& records)
    {
        history->summaries.push_back(s);
        // The summary and the file are registered under the same id, and the file's start is the
        // summary's in milliseconds. Nothing goes into the stored rides, so a ride added here can
        // be read only from its file.
        history->files[s.id] = writeRideFile(folder, s.id, static_cast<std::int64_t>(s.startTime.unixSeconds() * 1000), records);
    }

    RideInsights load(const CompletedRide& ride, std::optional<int> ftp = 250, std::shared_ptr<RideHistoryRepository> store = {})
    {
        // The FTP reaches the loader inside this analysis, so another value here is all a test
        // needs to load the same rides under another FTP.
        const RideAnalysis analysis(ride.records, ftp, std::nullopt);
        RideInsightsTask::Options options;
        // The runner only queues the job. It runs in the loop below, after the coroutine has
        // suspended, as it would with a real background thread.
        options.runner = [this](std::function<void()> job) { jobs.push_back(std::move(job)); };
        options.log = [this](const std::string& line) { logged.push_back(line); };
        options.calendar = Calendar::fixed(0);
        std::optional<RideInsights> result;
        // The lambda captures nothing and takes all it needs as parameters, because a coroutine
        // keeps its parameters in its own frame, while captures would die with the temporary
        // lambda at the end of this statement.
        auto task = [](std::optional<RideInsights>* out, CompletedRide r, RideAnalysis a, std::shared_ptr<RideHistoryRepository> h,
                       RideInsightsTask::Options o) -> QCoro::Task<> {
            *out = co_await RideInsightsTask::load(std::make_shared<const CompletedRide>(std::move(r)), std::move(a), std::move(h), std::move(o));
        }(&result, ride, analysis, store ? store : history, options);
        // The bound turns a task that never delivers into a failed expectation after 1000 turns
        // instead of a test program that hangs.
        for (int turn = 0; !result && turn < 1000; ++turn) {
            while (!jobs.empty()) {
                // Taken off the queue before it runs, so a job that queues another one leaves only
                // waiting work behind; the inner loop then runs that one as well.
                auto job = std::move(jobs.front());
                jobs.pop_front();
                ++backgroundJobs;
                job();
            }
            // Lets Qt deliver what the finished jobs posted, which may resume the coroutine or
            // queue further jobs for the next turn.
            QCoreApplication::processEvents();
        }
        // An ASSERT would not compile in a function that returns a value, so the failure is
        // recorded and the caller gets empty insights.
        EXPECT_TRUE(result);
        return result.value_or(RideInsights {});
    }

    // The viewed ride is handed to load() directly and is not put into the history. Its id is the
    // same for each call within one test, so two loads concern the same ride.
    CompletedRide viewed(int bpm = 140) const
    {
        CompletedRide ride;
        ride.summary.id = idOf("viewed");
        ride.summary.name = "Threshold";
        ride.summary.startTime = viewedStart;
        ride.summary.tss = 70;
        ride.records = workout(bpm);
        return ride;
    }

    std::filesystem::path folder;
    std::shared_ptr<CountingHistory> history;
    std::deque<std::function<void()>> jobs;
    std::vector<std::string> logged;
    int backgroundJobs = 0;
};

TEST_F(RideInsightsTaskTest, RepeatsCurveAndSuggestionFromEarlierRides)
{
    addRide(summary("first", 60), workout(152, 240));
    addRide(summary("second", 30), workout(148));
    addRide(summary("third", 10), workout(146));
    const auto insights = load(viewed(140));
    ASSERT_TRUE(insights.repeats);
    // Three earlier rides and the viewed one, ordered from the oldest to the viewed.
    ASSERT_EQ(insights.repeats->repeats.size(), 4u);
    EXPECT_EQ(insights.repeats->targetWatts, 250);
    EXPECT_EQ(insights.repeats->repeats.front().rideID, idOf("first"));
    EXPECT_EQ(insights.repeats->repeats.front().heartRateBPM, 152);
    EXPECT_EQ(insights.repeats->repeats.back().rideID, idOf("viewed"));
    ASSERT_TRUE(insights.curve);
    // The first point is the best single second; no earlier ride here went above 250 W.
    EXPECT_EQ(insights.curve->best.front(), (RideCurvePoint {1, 250}));
    ASSERT_TRUE(insights.ftp);
    EXPECT_EQ(insights.ftp->current, 250);
    // The oldest repeat had 152 bpm and the viewed ride has 140. Half of that gain on 250 W gives
    // 250 × 1.0429 = 260.7, so 261.
    EXPECT_EQ(insights.ftp->suggested, 261); // (152 / 140 − 1) / 2 = 4.3 %
    ASSERT_TRUE(insights.debrief);
    EXPECT_EQ(insights.debrief->basis, "From 4 repeats of this workout");
    ASSERT_TRUE(insights.fitness); // 60 days of history
    // The history goes back 60 days but the series holds 42. With the 40 days of the fitness test
    // below it holds 41.
    EXPECT_EQ(insights.fitness->days.size(), 42u);
    EXPECT_TRUE(logged.empty());
    EXPECT_EQ(backgroundJobs, 1); // every recording in one job
}

TEST_F(RideInsightsTaskTest, SecondLoadReadsNoRideFile)
{
    addRide(summary("a", 5), workout(150));
    addRide(summary("b", 3), workout(148));
    const auto first = load(viewed());
    // One lookup for each earlier ride; the count is then reset so that the next check sees the
    // second load alone.
    EXPECT_EQ(history->urlCalls, 2);
    history->urlCalls = 0;
    const auto files = history->files;
    history->files.clear(); // a second load that read a file would lose its digests
    const auto second = load(viewed());
    EXPECT_EQ(history->urlCalls, 0);
    EXPECT_EQ(history->rideCalls, 0);
    EXPECT_EQ(second, first);
    // Under another FTP the same rides are digested anew; the old digests stay.
    history->files = files;
    // The cache also holds what other tests of this program left there, so only the growth can be
    // checked: two rides under the new FTP add two digests.
    const auto before = RideInsightsLoaderInternals::cachedCount();
    load(viewed(), 260);
    EXPECT_EQ(history->urlCalls, 2);
    EXPECT_EQ(RideInsightsLoaderInternals::cachedCount(), before + 2);
}

TEST_F(RideInsightsTaskTest, UnreadableRecordingFallsBackToTheStoredRide)
{
    const auto s = summary("broken", 4);
    history->summaries.push_back(s);
    // The history names a file that was never written. The lookup succeeds and the reading fails,
    // which is a different case from a ride without a file.
    history->files[s.id] = folder / "missing.dat";
    history->stored[s.id] = CompletedRide {s, workout(150)};
    const auto insights = load(viewed());
    ASSERT_EQ(logged.size(), 1u);
    // Only the start of the line is compared, since the rest is the reader's own error text. rfind
    // with position 0 can match nowhere but at the start.
    EXPECT_EQ(logged[0].rfind("insights: read recording failed: ", 0), 0u) << logged[0];
    EXPECT_EQ(history->rideCalls, 1);
    ASSERT_TRUE(insights.repeats);
    // 150 bpm can come only from the stored ride, as the viewed one has 140.
    EXPECT_EQ(insights.repeats->repeats.front().heartRateBPM, 150);
}

TEST_F(RideInsightsTaskTest, FailuresAreLoggedAndEndNothing)
{
    history->listFails = true;
    const auto insights = load(viewed());
    // Exactly one line, with the reason the store gave; the load still returns instead of
    // throwing.
    EXPECT_EQ(logged, (std::vector<std::string> {"insights: list history failed: The history is locked."}));
    EXPECT_FALSE(insights.repeats);
    EXPECT_FALSE(insights.curve);
    // Without any history store: nothing but what the ride itself gives.
    CompletedRide drifting = viewed();
    const auto alone = load(drifting, 250, nullptr);
    EXPECT_FALSE(alone.fitness);
    EXPECT_FALSE(alone.curve);
    EXPECT_FALSE(alone.ftp);
}

TEST_F(RideInsightsTaskTest, WhichEarlierRidesCount)
{
    auto simulated = summary("simulated", 2);
    simulated.isSimulation = true;
    addRide(simulated, workout(150));
    addRide(summary("later", -1), workout(150));    // after the viewed ride
    addRide(summary("sameStart", 0), workout(150)); // the same start is not earlier
    addRide(summary("otherWorkout", 3, "Sweet spot"), workout(150));
    const auto insights = load(viewed());
    EXPECT_FALSE(insights.repeats);
    ASSERT_TRUE(insights.curve); // the other workout is recent, so its curve counts
    // Only the ride of the other workout was looked up. The simulated ride, the later one and the
    // one with the same start are dropped by their summaries, before any file is asked for.
    EXPECT_EQ(history->urlCalls, 1);

    // Exactly 90 days before counts as recent; one second more does not. Repeats look further back.
    const auto selection = RideInsightsLoader::select(viewed().summary, 250,
                                                      {summary("day90", 90), summary("older", 90 + 1.0 / dayLength), summary("old", 400)});
    ASSERT_EQ(selection.recent.size(), 1u);
    EXPECT_EQ(selection.recent[0].id, idOf("day90"));
    // All three share the default workout name, so even the ride 400 days back counts as the same
    // workout.
    EXPECT_EQ(selection.sameWorkout.size(), 3u);
    // Equal names with different workout ids are different workouts; without ids the names decide.
    auto withID = viewed().summary;
    withID.workoutID = "w1";
    auto other = summary("otherID", 5);
    other.workoutID = "w2";
    // This summary has no workout id. One missing id is enough for the names to decide, so it
    // matches the ride that has an id.
    auto plain = summary("plain", 5);
    EXPECT_TRUE(RideInsightsLoader::select(withID, 250, {other}).sameWorkout.empty());
    EXPECT_EQ(RideInsightsLoader::select(withID, 250, {plain}).sameWorkout.size(), 1u);
}

TEST_F(RideInsightsTaskTest, FitnessCountsEveryOtherRide)
{
    // Fourteen rides, from 40 days before down to 1 in steps of 3, under another workout name and
    // with summaries only.
    for (int d = 40; d >= 1; d -= 3)
        history->summaries.push_back(summary("day" + std::to_string(d), d, "Endurance"));
    const auto insights = load(viewed());
    ASSERT_TRUE(insights.fitness);
    EXPECT_EQ(insights.fitness->rideTSS, 70);
    // The 40 days back to the first ride plus the day of the viewed ride.
    EXPECT_EQ(insights.fitness->days.size(), 41u);
    // Rides without a file and without a stored ride leave no digest and no error.
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(insights.curve);
}

} // namespace
} // namespace tarvik
