// The analysis of a finished ride: the whole RideAnalysis of a 4-hour ride, its power curve
// alone, and the insights load over a history of 300 one-hour rides, first (reading every ride
// file) and from the digest cache (reading none).
#include "foundation/qt/testing/TestApplication.h"
#include "ride/analysis/RideAnalysis.h"
#include "ride/analysis/RideSeries.h"
#include "ride/analysis/testing/RideTestRides.h"
#include "ride/analysis/qt/RideInsightsTask.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <unistd.h>

namespace tarvik {
namespace {

using namespace test_rides;

// A ride of intervals over a rolling course, `hours` long: 10 min easy, then blocks of 8 min at
// 290 W and 4 min at 150 W, with noise in power, heart rate and cadence.
std::vector<RideRecord> intervalRide(int hours)
{
    std::vector<RideRecord> out;
    const int n = hours * 3600;
    out.reserve(static_cast<std::size_t>(n));
    // The fixed seed makes every call return the same ride, so results from different runs can be
    // compared.
    unsigned state = 12345;
    double hr = 100;
    double distance = 0;
    for (int i = 0; i < n; ++i) {
        // Unsigned arithmetic wraps without undefined behaviour. The noise comes from the higher
        // bits and lies between -10 and 10.
        state = state * 1103515245u + 12345u;
        const int noise = static_cast<int>((state >> 16) % 21) - 10;
        // The phase is negative during the first 600 seconds, but the target ignores it there.
        // Second 600 has phase 0 and starts a 290 W block, second 1080 has phase 480 and drops to
        // 150 W, and second 1320 is phase 0 again.
        const int phase = (i - 600) % 720;
        const int target = i < 600 ? 150 : (phase < 480 ? 290 : 150);
        const int watts = std::max(0, target + noise);
        // Heart rate closes a twenty-fifth of its gap to a level set by power each second, so it
        // lags behind the blocks. At a steady 290 W it tends to 155.7, at 150 W to 109.5.
        hr += (60 + 0.33 * watts - hr) / 25;
        // The step stays between 8.5 and 9.5, so distance always grows. Its mean of 9 metres a
        // second matches the constant 32.4 km/h below.
        distance += 9 + noise * 0.05;
        RideRecord r = record(i, {.watts = watts, .bpm = static_cast<int>(std::round(hr)), .cadence = 88.0 + noise * 0.3, .target = target});
        r.sample.speedKPH = 32.4;
        r.route = RouteSample {distance, 100 + 20 * std::sin(distance / 800), 0, 0, 0};
        out.push_back(r);
    }
    return out;
}

void rideAnalysisOfFourHours(benchmark::State& state)
{
    const auto records = intervalRide(4);
    // The ride is built before the loop, so only the analysis of its 14400 records is timed,
    // including the destruction of the result.
    for (auto _ : state)
        benchmark::DoNotOptimize(RideAnalysis(records, 260, 72.0));
    state.counters["records"] = static_cast<double>(records.size());
}
BENCHMARK(rideAnalysisOfFourHours)->Unit(benchmark::kMillisecond);

void powerCurveOfFourHours(benchmark::State& state)
{
    const auto records = intervalRide(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(RideSeries::powerCurve(records));
}
BENCHMARK(powerCurveOfFourHours)->Unit(benchmark::kMillisecond);

// 300 one-hour rides of one workout, written once as ride files.
class History final : public RideHistoryRepository {
public:
    History()
    {
        // The process ID keeps benchmark runs going on at the same time out of each other's
        // folders, which the destructor deletes whole.
        folder = std::filesystem::temp_directory_path() / ("tarvik-insights-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto records = intervalRide(1);
        const Date first = Date::fromUnix(1760000000.0);
        for (int i = 0; i < 300; ++i) {
            RideSummary s;
            s.id = "ride-" + std::to_string(i);
            s.name = "Over-unders";
            // 21600 seconds are 6 hours, so the last ride starts 299 × 6 hours, or 74.75 days,
            // after the first.
            s.startTime = first.addingSeconds(i * 21600.0); // four rides a day: all within 90 days
            s.tss = 80;
            summaries.push_back(s);
            urls[s.id] = writeRideFile(folder, s.id, static_cast<std::int64_t>(s.startTime.unixSeconds() * 1000), records);
        }
        // The viewed ride starts half a day after the last one in the history. It is in neither
        // summaries nor urls, so dataURL() would throw for its ID.
        viewed.summary.id = "viewed";
        viewed.summary.name = "Over-unders";
        viewed.summary.startTime = first.addingSeconds(301 * 21600.0);
        viewed.summary.tss = 80;
        viewed.records = records;
    }
    ~History() override { std::filesystem::remove_all(folder); }

    void startRecording(const RecordingRide&) override {}
    void finalizeRecording(const std::string&, const RideSummary&) override {}
    void markInterrupted(const std::string&) override {}
    std::vector<RecordingRide> recordingRides() override { return {}; }
    std::vector<RideSummary> listSummaries() override { return summaries; }
    // No ride is handed out here, so a reader gets at the recorded seconds only through the path
    // from dataURL().
    std::optional<CompletedRide> ride(const std::string&) override { return std::nullopt; }
    std::optional<std::filesystem::path> dataURL(const std::string& id) override
    {
        // This counts requests for a path. It is never reset, so the benchmarks report differences
        // between two readings.
        ++urlCalls;
        return urls.at(id);
    }
    void deleteRide(const std::string&) override {}
    std::set<std::string> pendingReviewIDs() override { return {}; }
    void setPendingReview(const std::string&, bool) override {}
    std::set<std::string> simulationIDs() override { return {}; }
    void markReal(const std::string&) override {}
    void updateDevices(const std::string&, const std::vector<RideDevice>&) override {}
    void updateRender(const std::string&, const RideRender&) override {}
    void markBanded(const std::string&) override {}

    std::filesystem::path folder;
    std::vector<RideSummary> summaries;
    std::map<std::string, std::filesystem::path> urls;
    CompletedRide viewed;
    long long urlCalls = 0;
};

RideInsights loadOnce(const std::shared_ptr<History>& history, const RideAnalysis& analysis)
{
    std::optional<RideInsights> result;
    // The lambda captures nothing and takes its data as parameters, because a coroutine keeps its
    // parameters while suspended, whereas captures would die with the temporary lambda. The ride
    // and the analysis are copied on each call, and that is part of the measured time.
    auto task = [](std::optional<RideInsights>* out, CompletedRide ride, RideAnalysis a,
                   std::shared_ptr<RideHistoryRepository> h) -> QCoro::Task<> {
        RideInsightsTask::Options options;
        options.log = [](const std::string&) {};
        options.calendar = Calendar::fixed(0);
        *out = co_await RideInsightsTask::load(std::make_shared<const CompletedRide>(std::move(ride)), std::move(a), std::move(h), std::move(options));
    }(&result, history->viewed, analysis, history);
    // The coroutine sets the result only after its co_await, so events are processed until then.
    // The result lives on this stack frame, and the function must not return earlier.
    while (!result)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return *result;
}

std::shared_ptr<History> sharedHistory()
{
    // Built on the first call and then shared, so the 300 files are written once per process.
    // Callers fetch it before their timed loop to keep that work out of the measurement.
    static const auto history = std::make_shared<History>();
    return history;
}

// Every iteration views the ride under a new FTP, so no digest is cached and every file is read.
void insightsFirstLoad(benchmark::State& state)
{
    testApplication();
    const auto history = sharedHistory();
    int ftp = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        // The FTP values are 1001, 1002 and 1003, apart from the 260 of the cached benchmark.
        const RideAnalysis analysis(history->viewed.records, ++ftp, std::nullopt);
        const long long before = history->urlCalls;
        state.ResumeTiming();
        benchmark::DoNotOptimize(loadOnce(history, analysis));
        state.counters["filesRead"] = static_cast<double>(history->urlCalls - before);
    }
}
// The fixed count avoids trial runs, each of which would begin again at FTP 1001 and find digests
// already cached.
BENCHMARK(insightsFirstLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void insightsCachedLoad(benchmark::State& state)
{
    testApplication();
    const auto history = sharedHistory();
    const RideAnalysis analysis(history->viewed.records, 260, std::nullopt);
    loadOnce(history, analysis); // fills the cache for this FTP
    // Read after the filling load, so its lookups are left out. The counter below is the total
    // over all iterations, not a mean, and stays 0 while the cache serves every ride.
    const long long before = history->urlCalls;
    for (auto _ : state)
        benchmark::DoNotOptimize(loadOnce(history, analysis));
    state.counters["filesRead"] = static_cast<double>(history->urlCalls - before);
}
BENCHMARK(insightsCachedLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvik

BENCHMARK_MAIN();
