#pragma once

// The SQLite ride history's tests' folder: a history file and its ride files in a folder of the
// test's own, ride files written as the recorder writes them, and the sqlite3 tool to look inside.

#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace tarvik::testing_support {

namespace fs = std::filesystem;

inline bool haveSqliteTool() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

// Runs SQL through the sqlite3 command-line tool and gives its output.
inline std::string sqliteTool(const fs::path& db, const std::string& sql)
{
    // Beside the database: tests run in parallel processes, each with its own folder.
    auto script = db.parent_path() / "history-tool.sql";
    std::ofstream(script) << sql << "\n";
    std::string command = "sqlite3 -batch '" + db.string() + "' < '" + script.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer;
    while (pipe && fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    return out;
}

class SQLiteRideHistoryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("history-" + std::to_string(::getpid()) + "-" +
                                                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        db = folder / "velmora_rides.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    RecordingRide recording(const std::string& id, std::int64_t startMs = 1'700'000'000'000)
    {
        RecordingRide r;
        r.id = id;
        r.name = "Morning";
        r.startMilliseconds = startMs;
        r.ftp = 250;
        r.dataPath = (folder / ("ride_" + id + ".dat")).string();
        r.routeID = "alps";
        return r;
    }

    // A ride file of `rows` records of 200 W for the id, as the recorder writes it, with `facts`.
    fs::path writeRideFile(const std::string& id, int rows, std::int64_t startMs = 1'700'000'000'000,
                           const std::optional<RideFileFacts>& facts = std::nullopt)
    {
        RideRecorder recorder(folder);
        const auto url = recorder.begin(id, startMs, facts);
        for (int i = 0; i < rows; ++i) {
            RideRecord r;
            r.timestamp = Date::fromUnix(static_cast<double>(startMs) / 1000 + i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 200;
            recorder.append(r);
        }
        recorder.finalize();
        return url;
    }

    // Facts of a ride the rider kept.
    static RideFileFacts kept(std::string name, int ftp, std::optional<std::string> route = std::nullopt,
                              std::optional<std::string> workout = std::nullopt)
    {
        RideFileFacts facts {std::move(name), false, ftp, std::move(route), std::move(workout)};
        facts.pendingReview = false;
        return facts;
    }

    fs::path folder;
    fs::path db;
};

} // namespace tarvik::testing_support
