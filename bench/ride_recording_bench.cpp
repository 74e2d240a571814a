/*
 * Measures what it costs to store rides and get them back: appending single rows, reading and
 * summarizing a six-hour file, encoding records as FIT, and opening and listing a large history
 * database with and without a migration. The recorder and FIT benchmarks draw their rows from
 * recordAt(), which depends on the index alone, so every run works on the same data. Benchmarks
 * that use the disk take a folder from scratch() and remove it at the end. The database benchmarks
 * construct the history again in every iteration, so the work done on opening is part of their
 * time.
 */
#include "ride/recording/FITExporter.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideSummary.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace tarvik;
namespace fs = std::filesystem;

namespace {

constexpr int sixHours = 21600;

fs::path scratch(const std::string& name)
{
    auto folder = fs::temp_directory_path() / ("tarvik-recording-bench-" + name);
    // The folder name is the same in every run, so anything left by an interrupted run or an
    // earlier call is removed first.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

RideRecord recordAt(int i)
{
    RideRecord r;
    // Time and elapsed count from 1, so index 0 is the first full second and the last record of
    // six hours has elapsed 21600.
    r.timestamp = Date::fromUnix(1'700'000'000.0 + i + 1);
    r.elapsed = i + 1;
    r.targetWatts = 220;
    r.sample.powerWatts = 180 + i % 80;
    r.sample.cadenceRPM = 88;
    r.sample.heartRateBPM = 140 + i % 20;
    r.sample.speedKPH = 32;
    r.sample.leftBalanceHalfPercent = 100;
    r.route = RouteSample {i * 9.0, 200.0 + i % 50, 0.02, 46.5 + i * 1e-5, 7.5};
    return r;
}

std::vector<RideRecord> sixHourRide()
{
    std::vector<RideRecord> records;
    records.reserve(sixHours);
    for (int i = 0; i < sixHours; ++i) records.push_back(recordAt(i));
    return records;
}

// One row written and forced to stable storage per iteration; p50 and p99 in microseconds.
void BM_AppendRow(benchmark::State& state)
{
    auto folder = scratch("append");
    RideRecorder recorder(folder);
    recorder.begin("bench", 0);
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        // Each sample covers building the record and appending it. Storing the sample comes after
        // the second clock reading, so growth of the vector does not disturb the percentiles.
        auto start = std::chrono::steady_clock::now();
        recorder.append(recordAt(i++));
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    recorder.finalize();
    std::sort(micros.begin(), micros.end());
    // Without iterations there is nothing to index. With the 2000 samples set below, p50 is the
    // sorted element 1000 and p99 is element 1980.
    if (!micros.empty()) {
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_AppendRow)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_ReadAndSummarizeSixHours(benchmark::State& state)
{
    auto folder = scratch("read");
    fs::path file;
    {
        RideRecorder recorder(folder);
        // The recorder creates the file and is finished with it before the rows are added behind
        // its back. Append mode then keeps whatever it wrote at the front.
        file = recorder.begin("six", 1'700'000'000'000);
        recorder.finalize();
        // Rows appended directly, one write, so setting up does not take 21 600 syncs.
        auto bytes = std::vector<std::uint8_t>();
        for (int i = 0; i < sixHours; ++i) {
            // The rows come from the recorder's own encoder, so read() meets the same layout as in
            // a recorded ride.
            auto row = RideRecorder::encodeRow(recordAt(i), 4);
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
        FILE* out = std::fopen(file.c_str(), "ab");
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    for (auto _ : state) {
        // Reading is inside the loop, so both parsing and summarizing count. The file was just
        // written, so it probably comes from the system's file cache rather than the disk.
        auto contents = RideRecorder::read(file);
        auto summary = RideSummary::fromRecords("six", "Six hours", contents.records, 250);
        benchmark::DoNotOptimize(summary);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ReadAndSummarizeSixHours)->Unit(benchmark::kMillisecond);

void BM_EncodeFITSixHours(benchmark::State& state)
{
    auto records = sixHourRide();
    for (auto _ : state) {
        // The distance agrees with recordAt(): 21600 steps of 9.0 metres make 194.4 km. Change the
        // two together.
        auto file = FITExporter::encode(records, 194.4);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_EncodeFITSixHours)->Unit(benchmark::kMillisecond);

// Opening (with the schema steps) and listing a history of 10 000 complete rides.
void BM_OpenAndListTenThousandRides(benchmark::State& state)
{
    auto folder = scratch("history");
    auto db = folder / "velmora_rides.db";
    {
        SQLiteRideHistory history(db, folder); // makes the schema
    }
    {
        // Filled in one transaction, so setting up does not take 20 000 synced statements.
        auto raw = SqliteDatabase::open(db);
        raw.execute("BEGIN");
        // Prepared once and run again for each row, so the SQL is parsed a single time.
        auto insert = raw.prepare("INSERT INTO rides(id,name,startMs,durationSec,avgPower,distanceKm,status,dataVersion,"
                                  "dataPath,ftp,simulation,pendingReview) VALUES(?,?,?,3600,200,30.5,?,4,?,250,0,0)");
        for (int i = 0; i < 10050; ++i) {
            std::string id = "ride-" + std::to_string(i);
            insert.bind(1, id).bind(2, "Ride " + std::to_string(i));
            // The starts are 28800000 ms, or 8 hours, apart. The index is widened before
            // multiplying, because in a 32-bit int the product would overflow from ride 75 on.
            insert.bind(3, std::int64_t {1'600'000'000'000} + std::int64_t {i} * 28'800'000);
            // The last 50 are still recording; the listing skips them.
            insert.bind(4, std::string_view(i < 10000 ? "complete" : "recording"));
            // The paths name files that are never created here, as only the database is being
            // measured.
            insert.bind(5, (folder / ("ride_" + id + ".dat")).string());
            insert.step();
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            insert.reset();
        }
        raw.execute("COMMIT");
    }
    for (auto _ : state) {
        SQLiteRideHistory history(db, folder);
        auto rides = history.listSummaries();
        benchmark::DoNotOptimize(rides);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenAndListTenThousandRides)->Unit(benchmark::kMillisecond);

// Opening a history of 10 000 rides written before the later columns, the simulation marks and
// the listing index existed: every open here migrates (the copy is not timed), then lists.
void BM_MigrateAndListTenThousandLegacyRides(benchmark::State& state)
{
    auto folder = scratch("legacy");
    // The old database is filled once and never opened as a history. Each iteration migrates a
    // copy, since a second opening of the same file would find the migration already done.
    const auto pristine = folder / "legacy.db";
    const auto db = folder / "velmora_rides.db";
    {
        auto raw = SqliteDatabase::open(pristine);
        // This table lacks the simulation and pendingReview columns that the insert in the
        // previous benchmark fills.
        raw.execute("CREATE TABLE rides(id TEXT PRIMARY KEY,name TEXT,startMs INTEGER,durationSec INTEGER,avgPower INTEGER,"
                    "maxPower INTEGER,avgHr INTEGER,distanceKm REAL,tss REAL,status TEXT,dataVersion INTEGER,dataPath TEXT,"
                    "ftp INTEGER)");
        raw.execute("CREATE TABLE samples(rideId TEXT,elapsedSec INTEGER,targetW INTEGER,powerW INTEGER,cadence REAL,"
                    "speedKph REAL,hr INTEGER)");
        raw.execute("BEGIN");
        auto insert = raw.prepare("INSERT INTO rides(id,name,startMs,durationSec,avgPower,distanceKm,status,dataVersion,"
                                  "dataPath,ftp) VALUES(?,?,?,3600,200,30.5,'complete',4,?,250)");
        for (int i = 0; i < 10000; ++i) {
            // Every tenth ride, 1000 in all, carries the simulation prefix in its ID and name:
            // simulation-0, then ride-1 to ride-9, then simulation-10.
            std::string id = (i % 10 == 0 ? "simulation-" : "ride-") + std::to_string(i);
            insert.bind(1, id).bind(2, (i % 10 == 0 ? "Simulation \xC2\xB7 Ride " : "Ride ") + std::to_string(i));
            insert.bind(3, std::int64_t {1'600'000'000'000} + std::int64_t {i} * 28'800'000);
            insert.bind(4, (folder / ("ride_" + id + ".dat")).string());
            insert.step();
            insert.reset();
        }
        raw.execute("COMMIT");
    }
    for (auto _ : state) {
        state.PauseTiming();
        // From the second iteration on the target already exists, so overwriting must be allowed.
        // The history of the previous iteration has been destroyed by then, at the end of the loop
        // body.
        fs::copy_file(pristine, db, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        SQLiteRideHistory history(db, folder);
        auto rides = history.listSummaries();
        benchmark::DoNotOptimize(rides);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_MigrateAndListTenThousandLegacyRides)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
