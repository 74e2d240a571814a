#pragma once

// Recorded rides of testdata/rides for the ride page tests, and a real SQLite history holding
// them.

#include "ride/analysis/testing/RideTestRides.h"
#include "ride/recording/InMemoryRideHistory.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "testing/TestPaths.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace tarvik::ride_page_fixture {

inline std::optional<double> cell(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A ride of testdata/rides (made by make_rides.py), one row per second, starting at `start`.
inline std::vector<RideRecord> recorded(const std::string& name, Date start = Date(800000000.0))
{
    std::ifstream in(std::filesystem::path(tarvik::testing::testDataDir()) / "rides" / name);
    EXPECT_TRUE(in) << name;
    std::string line;
    std::getline(in, line);
    std::vector<RideRecord> out;
    while (std::getline(in, line)) {
        std::vector<std::string_view> cells;
        std::string_view rest = line;
        for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
            cells.push_back(rest.substr(0, comma));
        cells.push_back(rest);
        RideRecord r;
        r.elapsed = cell(cells[0]).value_or(0);
        r.timestamp = start.addingSeconds(r.elapsed);
        const auto whole = [](std::optional<double> v) { return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt; };
        r.targetWatts = whole(cell(cells[1]));
        r.sample.powerWatts = whole(cell(cells[2]));
        r.sample.heartRateBPM = whole(cell(cells[3]));
        r.sample.cadenceRPM = cell(cells[4]);
        r.sample.speedKPH = cell(cells[5]);
        out.push_back(r);
    }
    return out;
}

// A folder of its own per test with a real SQLite history in it.
class HistoryFolder {
public:
    HistoryFolder()
    {
        folder = std::filesystem::path(::testing::TempDir()) / ("ridepage-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        history = std::make_shared<SQLiteRideHistory>(folder / "velmora_rides.db", folder);
    }
    ~HistoryFolder() { std::filesystem::remove_all(folder); }

    // Stores a finished ride of these records; returns its summary.
    RideSummary store(const std::string& id, const std::vector<RideRecord>& records, bool simulation = false,
                      std::int64_t startMilliseconds = 1'700'000'000'000)
    {
        const auto url = test_rides::writeRideFile(folder, id, startMilliseconds, records);
        RecordingRide row;
        row.id = id;
        row.name = "Threshold 5x5";
        row.startMilliseconds = startMilliseconds;
        row.ftp = 280;
        row.dataPath = url.string();
        row.isSimulation = simulation;
        history->startRecording(row);
        RideSummary summary = RideSummary::fromRecords(id, row.name, records, 280, Date::fromUnix(startMilliseconds / 1000.0));
        summary.isSimulation = simulation;
        history->finalizeRecording(id, summary);
        return summary;
    }

    // A history in memory of `count` rides of the same records, an hour apart from
    // `startMilliseconds`, the newest last; every `simulationEvery`th ride (from the first) is a
    // simulation. Quick to fill where a test needs hundreds of rides.
    std::shared_ptr<InMemoryRideHistory> many(int count, const std::vector<RideRecord>& records, int simulationEvery = 0,
                                              std::int64_t startMilliseconds = 1'700'000'000'000)
    {
        auto memory = std::make_shared<InMemoryRideHistory>();
        for (int i = 0; i < count; ++i) {
            RecordingRide row;
            row.id = "r" + std::to_string(i);
            row.name = "Threshold 5x5";
            row.startMilliseconds = startMilliseconds + i * 3'600'000LL;
            const auto url = test_rides::writeRideFile(folder, row.id, row.startMilliseconds, records);
            row.ftp = 280;
            row.dataPath = url.string();
            row.isSimulation = simulationEvery > 0 && i % simulationEvery == 0;
            memory->startRecording(row);
            RideSummary summary = RideSummary::fromRecords(row.id, row.name, records, 280, Date::fromUnix(row.startMilliseconds / 1000.0));
            summary.isSimulation = row.isSimulation;
            summary.startTime = Date::fromUnix(static_cast<double>(row.startMilliseconds) / 1000.0);
            memory->finalizeRecording(row.id, summary);
        }
        return memory;
    }

    std::filesystem::path folder;
    std::shared_ptr<SQLiteRideHistory> history;
};

} // namespace tarvik::ride_page_fixture
