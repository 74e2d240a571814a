// Kills a real ride (the crash driver) at chosen moments with SIGKILL, relaunches it in recovery and
// checks what the rider finds: the ride resumed where it stood, or finished into the history with
// every recorded second, and the recovery record gone once the ride is safe.

#include "storage/UserDefaultsKeyValueStore.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// One run of the driver with its output read line by line.
class DriverRun {
public:
    explicit DriverRun(const std::vector<std::string>& arguments)
    {
        std::string program = tarvik::testing::testPath("TARVIK_RIDE_CRASH_DRIVER");
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        pid = ::fork();
        if (pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv;
            argv.push_back(program.data());
            std::vector<std::string> copies = arguments;
            for (auto& a : copies)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out = ::fdopen(fds[0], "r");
    }
    ~DriverRun()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (out)
            std::fclose(out);
    }

    // The next line, or none at the end of the output.
    std::optional<std::string> line()
    {
        char buffer[4096];
        if (!std::fgets(buffer, sizeof buffer, out))
            return std::nullopt;
        std::string text(buffer);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        lines.push_back(text);
        return text;
    }
    // Reads until a line beginning with `prefix`; false when the output ends first.
    bool until(const std::string& prefix)
    {
        for (auto next = line(); next; next = line())
            if (next->starts_with(prefix))
                return true;
        return false;
    }
    void kill()
    {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        while (line()) {
        }
    }
    int wait()
    {
        while (line()) {
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The value after `prefix` of the first (or last) line that has it.
    std::optional<std::string> value(const std::string& prefix, bool last = false) const
    {
        std::optional<std::string> found;
        for (const auto& l : lines)
            if (l.starts_with(prefix + " ")) {
                found = l.substr(prefix.size() + 1);
                if (!last)
                    break;
            }
        return found;
    }
    std::vector<std::string> values(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.starts_with(prefix + " "))
                found.push_back(l.substr(prefix.size() + 1));
        return found;
    }

    std::vector<std::string> lines;

private:
    pid_t pid = -1;
    FILE* out = nullptr;
};

struct KillPoint {
    const char* name;
    int rideSeconds;
    const char* blockPoint; // "" for a kill while the ride runs freely
    const char* killAfter;  // the line the kill waits for
    const char* statusAfterRelaunch;
    bool rideSurvives;            // a complete history ride exists in the end
    const char* ergAfterRelaunch; // the rider switched it off 3 s in
    bool skips = false;           // the rider skipped the first step 10 s in
};

class ActiveRideCrashTest : public ::testing::TestWithParam<KillPoint> {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("crash-" + std::string(GetParam().name));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(ActiveRideCrashTest, TheRelaunchFindsTheRideWhereItStood)
{
    const auto& point = GetParam();
    std::optional<long long> lastSecond;
    std::string rideID;
    {
        std::vector<std::string> args {folder.string(), "ride", std::to_string(point.rideSeconds)};
        if (*point.blockPoint)
            args.emplace_back(point.blockPoint);
        DriverRun first(args);
        ASSERT_TRUE(first.until(point.killAfter)) << point.name;
        first.kill();
        rideID = first.value("ride").value_or("");
        if (auto s = first.value("second", true))
            lastSecond = std::stoll(*s);
    }
    ASSERT_FALSE(rideID.empty());

    DriverRun relaunch({folder.string(), "recover", "5"});
    ASSERT_EQ(relaunch.wait(), 0);
    EXPECT_EQ(relaunch.value("notice"), "none");
    EXPECT_EQ(relaunch.value("status"), point.statusAfterRelaunch);
    if (relaunch.value("status") == std::optional<std::string>("active")) {
        EXPECT_EQ(relaunch.value("workout"), "Crash ride same steps");
        EXPECT_EQ(relaunch.value("workout id"), "crash-steps");
        EXPECT_EQ(relaunch.value("erg"), point.ergAfterRelaunch);
        // A skipped step keeps the plan ahead of the ridden time, which goes on from the record.
        EXPECT_EQ(relaunch.value("ahead"), point.skips ? "50" : "0");
        if (lastSecond && relaunch.value("ridden")) {
            EXPECT_GE(std::stoll(*relaunch.value("ridden")), *lastSecond);
        }
    }
    if (lastSecond && relaunch.value("elapsed")) {
        EXPECT_GE(std::stoll(*relaunch.value("elapsed")), *lastSecond);
    }

    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    EXPECT_TRUE(history.recordingRides().empty());
    const auto ride = history.ride(rideID);
    EXPECT_EQ(ride.has_value(), point.rideSurvives);
    const auto pending = relaunch.values("pending");
    if (point.rideSurvives) {
        ASSERT_TRUE(ride);
        const auto file = RideRecorder::read(folder / ("ride_" + rideID + ".dat"));
        EXPECT_EQ(ride->records.size(), file.records.size());
        // The record counts the ride's seconds one by one, a skip or a kill between them.
        for (std::size_t i = 0; i < ride->records.size(); ++i)
            EXPECT_EQ(ride->records[i].elapsed, static_cast<double>(i + 1)) << i;
        EXPECT_EQ(relaunch.value("completed"), rideID + " " + std::to_string(file.records.size()));
        if (lastSecond) {
            EXPECT_GE(static_cast<long long>(file.records.size()), *lastSecond);
        }
        EXPECT_NE(std::find(pending.begin(), pending.end(), rideID), pending.end());
        // The ride keeps its workout, its steps and its mode across the kill.
        EXPECT_EQ(relaunch.value("planned"), std::to_string(file.records.size()));
        EXPECT_EQ(relaunch.value("stored workout id"), "crash-steps");
        EXPECT_EQ(relaunch.value("stored name"), "Crash ride");
        EXPECT_EQ(ride->summary.workoutID, "crash-steps");
        EXPECT_EQ(ride->summary.name, "Crash ride");
        EXPECT_TRUE(history.pendingReviewIDs().contains(rideID));
    } else {
        EXPECT_TRUE(pending.empty());
        EXPECT_FALSE(fs::exists(folder / ("ride_" + rideID + ".dat")));
    }
    UserDefaultsKeyValueStore settings(folder / "settings.sqlite");
    EXPECT_FALSE(RideSessionStore(std::shared_ptr<KeyValueStore>(&settings, [](KeyValueStore*) {})).load());
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, ActiveRideCrashTest,
    ::testing::Values(KillPoint {"MidRide", 30, "", "second 5", "active", true, "off"},
                      KillPoint {"MidRideAfterASkip", 30, "skip", "second 20", "active", true, "off", true},
                      KillPoint {"AfterTheHistoryRow", 30, "history-row", "at history-row", "idle", false, ""},
                      KillPoint {"AfterTheRecoveryRecord", 30, "session-record", "at session-record", "active", true, "on"},
                      KillPoint {"AfterMarkingFinishing", 8, "finishing", "at finishing", "complete", true, ""},
                      KillPoint {"AfterFinalizingBeforeClearing", 8, "finalized", "at finalized", "complete", true, ""}),
    [](const ::testing::TestParamInfo<KillPoint>& info) { return std::string(info.param.name); });

// Kills the run in the rider's "Save ride", stopped after each of its writes in turn (the history
// row, the ride file's facts, the upload queue) and after it: the next launch keeps the ride as
// saved, never waiting again for the review the rider gave, so its upload does not wait either.
class RideSaveCrashTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("crash-save-" + std::string(GetParam()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(RideSaveCrashTest, ASavedRideStaysSavedAtTheNextLaunch)
{
    const std::string point = GetParam();
    std::string rideID;
    {
        DriverRun first({folder.string(), "save", "8", point});
        ASSERT_TRUE(first.until(point == "end" ? "at end" : "at " + point));
        first.kill();
        rideID = first.value("ride").value_or("");
        ASSERT_NE(std::find(first.lines.begin(), first.lines.end(), "saving"), first.lines.end());
    }
    ASSERT_FALSE(rideID.empty());
    DriverRun relaunch({folder.string(), "recover", "5"});
    ASSERT_EQ(relaunch.wait(), 0);
    EXPECT_EQ(relaunch.value("notice"), "none");
    EXPECT_TRUE(relaunch.values("pending").empty()) << "the ride the rider saved waits for review again";
    SQLiteRideHistory history(folder / "velmora_rides.db", folder);
    ASSERT_TRUE(history.ride(rideID));
    EXPECT_FALSE(history.pendingReviewIDs().contains(rideID));
    EXPECT_FALSE(RideRecorder::read(folder / ("ride_" + rideID + ".dat")).facts->pendingReview);
}

INSTANTIATE_TEST_SUITE_P(AfterEachWrite, RideSaveCrashTest, ::testing::Values("save-row", "save-file", "save-queue", "end"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

// Kills the run while it changes what the ride files' facts keep (a ride kept, marked real, back to
// review, given up), stopped in the n-th change exactly between its two writes (the row and the
// ride file's facts); the next launch finds every ride's row and file agreeing.
class RideFactsCrashTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("crash-facts-" + std::to_string(GetParam()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(RideFactsCrashTest, RowAndRideFileAgreeAtTheNextLaunch)
{
    const int rides = 3;
    {
        const std::string between = "between-" + std::to_string(GetParam());
        DriverRun first({folder.string(), "facts", std::to_string(rides), between});
        ASSERT_TRUE(first.until("at " + between));
        first.kill();
    }
    DriverRun relaunch({folder.string(), "check", std::to_string(rides)});
    ASSERT_EQ(relaunch.wait(), 0);
    EXPECT_TRUE(relaunch.values("disagree").empty()) << relaunch.values("disagree").front();
    EXPECT_EQ(relaunch.value("checked"), std::to_string(rides));
}

INSTANTIATE_TEST_SUITE_P(AfterChanges, RideFactsCrashTest, ::testing::Values(1, 2, 3, 4, 6, 7));

// Kills the run while it deletes rides the rider confirmed, stopped after each write of a deletion
// (the row marked with its samples gone, the ride file removed) in turn; the next launch lists
// none of the rides deleted, keeps none of them waiting for review and leaves no ride file of them.
class RideDeletionCrashTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("crash-delete-" + std::to_string(GetParam()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_P(RideDeletionCrashTest, AConfirmedDeletionStaysDoneAtTheNextLaunch)
{
    const int rides = 2;
    const int write = GetParam();
    {
        DriverRun first({folder.string(), "delete", std::to_string(rides), "write-" + std::to_string(write)});
        ASSERT_TRUE(first.until("at write-" + std::to_string(write)));
        first.kill();
    }
    // The deletions before the kill, and the one it stopped in, stay done; a ride whose deletion
    // had not started is still there.
    const int stoppedIn = (write + 1) / 2;
    DriverRun relaunch({folder.string(), "deleted", std::to_string(rides)});
    ASSERT_EQ(relaunch.wait(), 0);
    ASSERT_EQ(relaunch.value("checked"), "all");
    std::vector<std::string> listed;
    for (int n = stoppedIn; n < rides; ++n)
        listed.push_back("facts-" + std::to_string(n));
    EXPECT_EQ(relaunch.values("listed"), listed);
    EXPECT_EQ(relaunch.values("waiting"), listed) << "only the rides not deleted still wait for review";
    std::vector<std::string> files;
    for (const auto& id : listed)
        files.push_back("ride_" + id + ".dat");
    EXPECT_EQ(relaunch.values("file"), files);
}

INSTANTIATE_TEST_SUITE_P(AfterEachWrite, RideDeletionCrashTest, ::testing::Values(1, 2, 3, 4));

} // namespace
} // namespace tarvik
