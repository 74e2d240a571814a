#include "ride/recording/SQLiteRideHistory.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecorder.h"
#include "foundation/StoredDataNotices.h"
#include "testing/MissingTool.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

bool haveSqliteTool() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

// Runs SQL through the sqlite3 command-line tool and gives its output.
std::string sqliteTool(const fs::path& db, const std::string& sql)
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

class SQLiteRideHistoryTest : public ::testing::Test {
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

TEST_F(SQLiteRideHistoryTest, RideGoesFromRecordingToComplete)
{
    SQLiteRideHistory history(db, folder);
    auto row = recording("r1");
    row.banded = true;
    history.startRecording(row);
    history.markBanded("r1");
    auto rows = history.recordingRides();
    ASSERT_EQ(rows.size(), 1u);
    row.banded = false; // the query does not read it
    EXPECT_EQ(rows[0], row);
    EXPECT_EQ(history.pendingReviewIDs(), std::set<std::string> {"r1"});
    EXPECT_TRUE(history.listSummaries().empty());
    EXPECT_FALSE(history.ride("r1"));

    writeRideFile("r1", 3);
    RideSummary summary;
    summary.name = "Done";
    summary.startTime = Date::fromUnix(1.2345);
    summary.duration = 3599.5;
    summary.averagePowerWatts = 200;
    summary.distanceKM = 12.5;
    summary.tss = 55.5;
    history.finalizeRecording("r1", summary);
    history.finalizeRecording("nobody", summary);

    auto listed = history.listSummaries();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].id, "r1");
    EXPECT_EQ(listed[0].name, "Done");
    EXPECT_EQ(listed[0].startTime, Date::fromUnix(1.235));
    EXPECT_EQ(listed[0].duration, 3600);
    EXPECT_EQ(listed[0].averagePowerWatts, 200);
    EXPECT_FALSE(listed[0].maxPowerWatts);
    EXPECT_EQ(listed[0].tss, 55.5);
    EXPECT_EQ(listed[0].routeID, "alps");
    EXPECT_EQ(listed[0].ftp, 250);
    EXPECT_TRUE(listed[0].banded);
    EXPECT_EQ(history.summary("r1"), listed[0]);
    auto ride = history.ride("r1");
    ASSERT_TRUE(ride);
    EXPECT_EQ(ride->records.size(), 3u);
    EXPECT_EQ(history.dataURL("r1"), folder / "ride_r1.dat");
    EXPECT_EQ(history.pendingReviewIDs(), std::set<std::string> {"r1"});
    history.setPendingReview("r1", false);
    EXPECT_TRUE(history.pendingReviewIDs().empty());

    // Only recording rows take device updates.
    history.updateDevices("r1", {RideDevice {}});
    EXPECT_FALSE(history.summary("r1")->devices);
}

// A history set aside is rebuilt from the ride files beside it: each one that reads becomes a
// complete ride of its records (a simulation by its id), held for the rider's review as its file
// says nothing of it; one without a second is left out, and one that does not read is counted in
// the one sentence and stays as it is.
TEST_F(SQLiteRideHistoryTest, ADamagedHistoryIsRebuiltFromTheRideFiles)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    writeRideFile("a", 60, 1'700'000'000'000);
    writeRideFile("simulation-b", 30, 1'700'100'000'000);
    writeRideFile("empty", 0);
    std::ofstream(folder / "ride_bad-1.dat", std::ios::binary) << std::string(40, '\x11');
    std::ofstream(folder / "ride_bad-2.dat", std::ios::binary) << "VRD";
    std::ofstream(folder / "notes.dat") << "not a ride file";
    std::ofstream(db, std::ios::binary) << std::string(5000, 'z');
    SQLiteRideHistory history(db, folder);
    const auto rides = history.listSummaries();
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].id, "simulation-b");
    EXPECT_TRUE(rides[0].isSimulation);
    EXPECT_EQ(rides[0].duration, 30);
    EXPECT_EQ(rides[1].id, "a");
    EXPECT_EQ(rides[1].name, "Ride");
    EXPECT_EQ(rides[1].averagePowerWatts, 200);
    EXPECT_FALSE(rides[1].isSimulation);
    EXPECT_EQ(history.pendingReviewIDs(), (std::set<std::string> {"a", "simulation-b"}));
    EXPECT_EQ(history.ride("a")->records.size(), 60u);
    EXPECT_EQ(StoredDataNotices::shared().take(),
              std::vector<std::string> {"Your ride history could not be read, so it was rebuilt from your ride files; 2 of them could not be read and were left as they are."});
    EXPECT_TRUE(fs::exists(folder / "ride_bad-1.dat"));
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// Every kind of ride comes back from its ride file as its row was: a simulated free ride with its
// course, FTP and TSS stays a simulation, a real one keeps its workout, one waiting for review
// still waits, one given up stays given up, one marked real stays real. A file of an earlier
// version, which says nothing of its ride, reads as a ride of its records waiting for review.
TEST_F(SQLiteRideHistoryTest, ARebuiltHistoryHoldsEveryRideAsItWas)
{
    enum class Then { keep,
                      review,
                      markReal,
                      giveUp };
    struct Case {
        const char* id;
        const char* name;
        bool simulation;
        std::optional<std::string> route;
        std::optional<std::string> workout;
        int ftp;
        Then then;
    };
    const Case cases[] = {
        {"ride-1-sim", "Free ride", true, "ostrel-crit-drovna", std::nullopt, 225, Then::keep},
        {"ride-2-real", "Sweet spot 3x12", false, "harbour", "w-sweet-spot", 250, Then::keep},
        {"ride-3-plain", "Free ride", false, std::nullopt, std::nullopt, 240, Then::keep},
        {"ride-4-workout", "Over-unders", false, std::nullopt, "w-over-unders", 260, Then::keep},
        {"ride-5-review", "Free ride", false, "harbour", std::nullopt, 250, Then::review},
        {"ride-6-marked", "Free ride", true, "harbour", std::nullopt, 250, Then::markReal},
        {"ride-7-given-up", "Tempo", false, std::nullopt, "w-tempo", 250, Then::giveUp},
    };
    std::vector<RideSummary> before;
    std::set<std::string> reviewBefore, simulationsBefore;
    {
        SQLiteRideHistory history(db, folder);
        RideRecorder recorder(folder);
        std::int64_t start = 1'700'000'000'000;
        for (const auto& c : cases) {
            start += 86'400'000;
            RecordingRide row;
            row.id = c.id;
            row.name = c.name;
            row.startMilliseconds = start;
            row.ftp = c.ftp;
            row.dataPath = (folder / ("ride_" + std::string(c.id) + ".dat")).string();
            row.routeID = c.route;
            row.workoutID = c.workout;
            row.isSimulation = c.simulation;
            history.startRecording(row);
            recorder.begin(c.id, start, RideFileFacts {c.name, c.simulation, c.ftp, c.route, c.workout});
            std::vector<RideRecord> records;
            for (int i = 0; i < 90; ++i) {
                RideRecord r;
                r.timestamp = Date::fromUnix(static_cast<double>(start) / 1000 + i + 1);
                r.elapsed = i + 1;
                r.sample.powerWatts = 150 + (i % 30) * 5;
                r.sample.heartRateBPM = 130;
                recorder.append(r);
                records.push_back(r);
            }
            recorder.finalize();
            if (c.then == Then::giveUp) {
                history.markInterrupted(c.id);
                continue;
            }
            history.finalizeRecording(c.id, RideSummary::fromRecords(c.id, c.name, records, c.ftp));
            if (c.then != Then::review)
                history.setPendingReview(c.id, false);
            if (c.then == Then::markReal)
                history.markReal(c.id);
        }
        before = history.listSummaries();
        reviewBefore = history.pendingReviewIDs();
        simulationsBefore = history.simulationIDs();
    }
    ASSERT_EQ(before.size(), 6u);
    ASSERT_TRUE(before.back().tss.has_value());
    writeRideFile("ride-0-old", 60, 1'600'000'000'000); // a file of before the facts
    {
        auto old = RideRecorder::read(folder / "ride_ride-0-old.dat");
        ASSERT_FALSE(old.facts);
    }

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    auto after = rebuilt.listSummaries();
    ASSERT_EQ(after.size(), 7u);
    const RideSummary old = after.back();
    after.pop_back();
    EXPECT_EQ(after, before);
    for (std::size_t i = 0; i < std::min(after.size(), before.size()); ++i)
        EXPECT_EQ(after[i], before[i]) << before[i].id;
    reviewBefore.insert("ride-0-old");
    EXPECT_EQ(rebuilt.pendingReviewIDs(), reviewBefore);
    EXPECT_EQ(rebuilt.simulationIDs(), simulationsBefore);
    EXPECT_FALSE(rebuilt.summary("ride-7-given-up")) << "a ride given up is not listed";
    EXPECT_EQ(simulationsBefore, std::set<std::string> {"ride-1-sim"});
    EXPECT_EQ(old.id, "ride-0-old");
    EXPECT_EQ(old.name, "Ride");
    EXPECT_FALSE(old.isSimulation);
    EXPECT_EQ(old.duration, 60);

    // A second rebuild holds them the same: the rebuild wrote nothing the files did not say.
    const auto first = rebuilt.listSummaries();
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory again(db, folder);
    EXPECT_EQ(again.listSummaries(), first);
    EXPECT_EQ(again.pendingReviewIDs(), reviewBefore);
}

// A history deleted while its ride files stay is rebuilt from them at the next open, with the
// same one sentence as a damaged one; a new rider's history, with no ride file, says nothing, and a
// history that holds a ride is never rebuilt.
TEST_F(SQLiteRideHistoryTest, ADeletedHistoryIsRebuiltFromTheRideFiles)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    {
        SQLiteRideHistory fresh(db, folder);
        EXPECT_TRUE(fresh.listSummaries().empty());
    }
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());

    auto withDevices = kept("Tempo", 250, "harbour", "w-tempo");
    withDevices.devices = std::vector<RideDevice> {{"C7:11:20:4A:9B:01", DeviceType::trainer, "wahoo", "ftms", "ble", true, 1, "KICKR CORE 5A21", std::nullopt},
                                                   {"E2:40:11:07:3C:5D", DeviceType::heartRate, "polar", "hrs", "ble", true, std::nullopt, "Polar H10", std::nullopt}};
    writeRideFile("ride-a", 30, 1'700'000'000'000, withDevices);
    writeRideFile("ride-b", 30, 1'700'100'000'000, kept("Tempo", 250, "harbour", "w-tempo"));
    for (const char* gone : {"", "-journal"})
        fs::remove(db.string() + gone);

    SQLiteRideHistory rebuilt(db, folder);
    const auto rides = rebuilt.listSummaries();
    ASSERT_EQ(rides.size(), 2u);
    EXPECT_EQ(rides[0].id, "ride-b");
    EXPECT_EQ(rides[0].name, "Tempo");
    EXPECT_EQ(rides[0].ftp, 250);
    EXPECT_TRUE(rides[0].tss);
    EXPECT_TRUE(rebuilt.pendingReviewIDs().empty());
    EXPECT_EQ(rebuilt.summary("ride-a")->devices, withDevices.devices) << "the devices its upload names";
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::damagedHistoryText});

    rebuilt.deleteRide("ride-b");
    SQLiteRideHistory again(db, folder);
    EXPECT_EQ(again.listSummaries().size(), 1u);
    EXPECT_TRUE(StoredDataNotices::shared().take().empty()) << "a history that holds a ride is not rebuilt";
}

// A ride the rebuild cannot vouch for waits for the rider's review: a file of version 4, one whose
// two facts slots are both damaged, one whose facts hold what the app never writes. None of them is
// counted as kept (and so none is uploaded), and a ride given up stays given up.
TEST_F(SQLiteRideHistoryTest, ARideTheRebuildCannotVouchForWaitsForReview)
{
    const RideFileFacts keptFacts = kept("Kept", 250);
    auto rideFile = [&](const std::string& id, std::int64_t start, const RideFileFacts& facts) { return writeRideFile(id, 20, start, facts); };
    rideFile("kept", 1'700'000'000'000, keptFacts);
    // Both slots torn: the first written at the start, the second by a later change.
    const auto torn = rideFile("torn", 1'700'100'000'000, keptFacts);
    RideRecorder::writeFacts(torn, keptFacts);
    {
        std::fstream f(torn, std::ios::in | std::ios::out | std::ios::binary);
        for (std::int64_t slot : {0, 1}) {
            f.seekp(RideRecorder::headerSize + slot * RideRecorder::factsSlotSize(RideRecorder::currentVersion) + 20);
            f.put('\x5A');
        }
    }
    ASSERT_FALSE(RideRecorder::read(torn).facts);
    RideFileFacts givenUp = keptFacts;
    givenUp.interrupted = true;
    rideFile("given-up", 1'700'200'000'000, givenUp);
    RideFileFacts odd = keptFacts;
    odd.ftp = -5;
    rideFile("odd", 1'700'300'000'000, odd);
    writeRideFile("old", 20, 1'700'400'000'000);
    {
        // The same rows in a version 4 file, which has no facts.
        auto bytes = RideRecorder::head(1'700'400'000'000, std::nullopt);
        std::ifstream in(folder / "ride_old.dat", std::ios::binary);
        std::vector<char> all {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<char> v4(all.begin(), all.begin() + 16);
        v4[4] = 4;
        v4.insert(v4.end(), all.begin() + RideRecorder::rowsStart(RideRecorder::currentVersion), all.end());
        std::ofstream(folder / "ride_old.dat", std::ios::binary | std::ios::trunc).write(v4.data(), static_cast<std::streamsize>(v4.size()));
    }
    ASSERT_EQ(RideRecorder::read(folder / "ride_old.dat").version, 4);

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    std::set<std::string> listed;
    for (const auto& ride : rebuilt.listSummaries()) listed.insert(ride.id);
    EXPECT_EQ(listed, (std::set<std::string> {"kept", "torn", "odd", "old"}));
    EXPECT_EQ(rebuilt.pendingReviewIDs(), (std::set<std::string> {"torn", "odd", "old"}));
    EXPECT_FALSE(rebuilt.summary("given-up")) << "given up, never complete";
    EXPECT_FALSE(rebuilt.summary("odd")->ftp);
    EXPECT_EQ(rebuilt.summary("torn")->name, "Ride");
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// A ride's facts are held to what the app itself writes when a history is rebuilt from them: a
// field out of bounds is left out (and the ride waits for review), the rest is kept.
TEST_F(SQLiteRideHistoryTest, ARebuildLeavesOutFactsTheAppNeverWrites)
{
    struct Case {
        const char* id;
        RideFileFacts facts;
        std::string name;
        std::optional<int> ftp;
        std::optional<std::string> route;
        std::optional<std::string> workout;
    };
    const auto facts = &SQLiteRideHistoryTest::kept;
    const std::vector<Case> cases {
        {"plain", facts("Sweet spot", 250, "harbour-loop_2.v3", "w-1"), "Sweet spot", 250, "harbour-loop_2.v3", "w-1"},
        {"ftp-low", facts("A", -5, std::nullopt, std::nullopt), "A", std::nullopt, std::nullopt, std::nullopt},
        {"ftp-high", facts("A", 2'147'483'647, std::nullopt, std::nullopt), "A", std::nullopt, std::nullopt, std::nullopt},
        {"ftp-edge", facts("A", 700, std::nullopt, std::nullopt), "A", 700, std::nullopt, std::nullopt},
        {"nul", facts(std::string("Tempo\0x", 7), 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"escape", facts("Tempo\x1B[2J", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"crlf", facts("Tempo\r\nInjected", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"override", facts("Tempo \u202Egnp.exe", 250, std::nullopt, std::nullopt), "Ride", 250, std::nullopt, std::nullopt},
        {"accents", facts("Sortie du matin \u00E9t\u00E9 \U0001F6B4", 250, std::nullopt, std::nullopt), "Sortie du matin \u00E9t\u00E9 \U0001F6B4", 250, std::nullopt, std::nullopt},
        {"traversal", facts("A", 250, "../../../../etc/passwd", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"dot-course", facts("A", 250, ".hidden", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"slash-course", facts("A", 250, "a/b", std::nullopt), "A", 250, std::nullopt, std::nullopt},
        {"workout-line", facts("A", 250, std::nullopt, "w\n1"), "A", 250, std::nullopt, std::nullopt},
    };
    std::int64_t start = 1'700'000'000'000;
    for (const auto& c : cases)
        writeRideFile(c.id, 10, start += 86'400'000, c.facts);
    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    const auto reviewing = rebuilt.pendingReviewIDs();
    for (const auto& c : cases) {
        const auto summary = rebuilt.summary(c.id);
        ASSERT_TRUE(summary) << c.id;
        EXPECT_EQ(summary->name, c.name) << c.id;
        EXPECT_EQ(summary->ftp, c.ftp) << c.id;
        EXPECT_EQ(summary->tss.has_value(), c.ftp.has_value()) << c.id;
        EXPECT_EQ(summary->routeID, c.route) << c.id;
        EXPECT_EQ(summary->workoutID, c.workout) << c.id;
        const bool clean = c.id == std::string("plain") || c.id == std::string("ftp-edge") || c.id == std::string("accents");
        EXPECT_EQ(reviewing.contains(c.id), !clean) << c.id;
    }
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// Every change the ride file's facts keep marks its row in the same statement; the facts are
// written after it. Whatever a kill leaves between the two (here: the row changed, the file not),
// the next open writes the row's facts into the file, so a later rebuild brings back the ride as
// the rider left it.
TEST_F(SQLiteRideHistoryTest, RowAndRideFileAgreeAfterAKillBetweenTheirWrites)
{
    {
        SQLiteRideHistory history(db, folder);
        for (const char* id : {"sim", "review", "give-up"}) {
            auto row = recording(id);
            row.isSimulation = id == std::string("sim");
            row.dataVersion = RideRecorder::currentVersion;
            history.startRecording(row);
            writeRideFile(id, 2, row.startMilliseconds, RideFileFacts {row.name, row.isSimulation, row.ftp, row.routeID, std::nullopt});
            if (id != std::string("give-up"))
                history.finalizeRecording(id, RideSummary {});
        }
    }
    // What a kill after each row's change and before its file's leaves behind.
    sqliteTool(db, "UPDATE rides SET simulation=0,factsPending=1 WHERE id='sim';"
                   "UPDATE rides SET pendingReview=0,factsPending=1 WHERE id='review';"
                   "UPDATE rides SET status='interrupted',pendingReview=0,factsPending=1 WHERE id='give-up';");
    if (!haveSqliteTool())
        GTEST_SKIP() << "sqlite3 is missing";
    ASSERT_TRUE(RideRecorder::read(folder / "ride_sim.dat").facts->isSimulation);
    {
        SQLiteRideHistory reopened(db, folder);
    }
    const auto sim = RideRecorder::read(folder / "ride_sim.dat").facts;
    const auto review = RideRecorder::read(folder / "ride_review.dat").facts;
    const auto givenUp = RideRecorder::read(folder / "ride_give-up.dat").facts;
    ASSERT_TRUE(sim && review && givenUp);
    EXPECT_FALSE(sim->isSimulation);
    EXPECT_FALSE(review->pendingReview);
    EXPECT_TRUE(givenUp->interrupted);
    EXPECT_EQ(sqliteTool(db, "SELECT count(*) FROM rides WHERE factsPending=1;"), "0\n");

    std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(5000, 'z');
    SQLiteRideHistory rebuilt(db, folder);
    EXPECT_TRUE(rebuilt.simulationIDs().empty());
    EXPECT_EQ(rebuilt.pendingReviewIDs(), std::set<std::string> {"sim"}) << "only the ride never kept waits";
    EXPECT_FALSE(rebuilt.summary("give-up"));
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
}

// The devices of a ride being recorded go into its file's facts with the row, so a rebuild keeps
// them; a finished ride's row takes no device update, nor does its file.
TEST_F(SQLiteRideHistoryTest, DeviceUpdatesReachTheRideFile)
{
    SQLiteRideHistory history(db, folder);
    auto row = recording("r");
    history.startRecording(row);
    const auto url = writeRideFile("r", 2, row.startMilliseconds, RideFileFacts {row.name, false, row.ftp, row.routeID, std::nullopt});
    const std::vector<RideDevice> devices {{"kickr", DeviceType::trainer, "wahoo", "ftms", "ble", true, 0, "KICKR", std::nullopt}};
    history.updateDevices("r", devices);
    EXPECT_EQ(RideRecorder::read(url).facts->devices, devices);
    history.finalizeRecording("r", RideSummary {});
    history.updateDevices("r", {});
    EXPECT_EQ(RideRecorder::read(url).facts->devices, devices);
}

// A new ride's row keeps the version its file has; a row of an earlier version reads as it is.
TEST_F(SQLiteRideHistoryTest, TheRowKeepsItsFileVersion)
{
    SQLiteRideHistory history(db, folder);
    for (int version : {1, 4, RideRecorder::currentVersion}) {
        auto row = recording("v" + std::to_string(version));
        row.dataVersion = version;
        history.startRecording(row);
    }
    std::map<std::string, int> versions;
    for (const auto& row : history.recordingRides()) versions[row.id] = row.dataVersion;
    EXPECT_EQ(versions, (std::map<std::string, int> {{"v1", 1}, {"v4", 4}, {"v" + std::to_string(RideRecorder::currentVersion), RideRecorder::currentVersion}}));
}

TEST_F(SQLiteRideHistoryTest, ListsNewestFirstAndKeepsFTPInRange)
{
    SQLiteRideHistory history(db, folder);
    struct Case {
        const char* id;
        std::int64_t start;
        int ftp;
        bool kept;
    };
    const Case cases[] = {{"a", 1000, 15, false}, {"b", 3000, 20, true}, {"c", 2000, 700, true}, {"d", 500, 800, false}};
    for (const auto& c : cases) {
        auto row = recording(c.id, c.start);
        row.ftp = c.ftp;
        history.startRecording(row);
        RideSummary s;
        s.startTime = Date::fromUnix(c.start / 1000.0);
        history.finalizeRecording(c.id, s);
    }
    auto listed = history.listSummaries();
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].id, "b");
    EXPECT_EQ(listed[1].id, "c");
    EXPECT_EQ(listed[2].id, "a");
    EXPECT_EQ(listed[3].id, "d");
    for (const auto& c : cases) EXPECT_EQ(history.summary(c.id)->ftp.has_value(), c.kept) << c.id;
}

TEST_F(SQLiteRideHistoryTest, SimulationsInterruptionsAndMarkReal)
{
    SQLiteRideHistory history(db, folder);
    auto sim = recording("sim");
    sim.isSimulation = true;
    history.startRecording(sim);
    history.startRecording(recording("gone"));
    history.markInterrupted("gone");
    EXPECT_EQ(history.simulationIDs(), std::set<std::string> {"sim"});
    EXPECT_EQ(history.pendingReviewIDs(), std::set<std::string> {"sim"});

    try {
        history.markReal("sim");
        FAIL();
    } catch (const RidePersistenceError& e) {
        EXPECT_EQ(e, RidePersistenceError::database("Ride was not found"));
    }
    history.finalizeRecording("sim", RideSummary {});
    history.markReal("sim");
    EXPECT_TRUE(history.simulationIDs().empty());
    EXPECT_TRUE(history.recordingRides().empty());
}

TEST_F(SQLiteRideHistoryTest, OpensRidesFromMovedFoldersAndFallsBackToLegacySamples)
{
    auto old = folder / "old";
    fs::create_directories(old);
    {
        SQLiteRideHistory history(db, folder);
        auto row = recording("moved");
        row.dataPath = (old / "ride_moved.dat").string();
        history.startRecording(row);
        history.finalizeRecording("moved", RideSummary {});
        history.startRecording(recording("legacy"));
        history.finalizeRecording("legacy", RideSummary {});
    }
    writeRideFile("moved", 2);
    if (!haveSqliteTool())
        TARVIK_SKIP_WITHOUT_TOOL("sqlite3 command-line tool not installed");
    sqliteTool(db, "INSERT INTO samples(rideId,elapsedSec,powerW,cadence,speedKph,hr,distanceM,altitudeM,grade,lat,lon) "
                   "VALUES('legacy',2,150,85.5,30,140,10,5,0.01,1,2),('legacy',1,100,NULL,NULL,NULL,NULL,5,0.01,1,2);");

    SQLiteRideHistory history(db, folder);
    EXPECT_EQ(history.dataURL("moved"), folder / "ride_moved.dat");
    EXPECT_EQ(history.ride("moved")->records.size(), 2u);

    auto legacy = history.ride("legacy");
    ASSERT_TRUE(legacy);
    ASSERT_EQ(legacy->records.size(), 2u);
    EXPECT_EQ(legacy->records[0].elapsed, 1);
    EXPECT_EQ(legacy->records[0].sample.powerWatts, 100);
    EXPECT_FALSE(legacy->records[0].route);
    EXPECT_EQ(legacy->records[1].sample.cadenceRPM, 85.5);
    EXPECT_EQ(legacy->records[1].sample.trainerSpeedKPH, 30.0);
    EXPECT_TRUE(legacy->records[1].route);
    EXPECT_FALSE(history.dataURL("legacy"));
}

TEST_F(SQLiteRideHistoryTest, DeleteRemovesRowsThenOnlyARideFileOfTheFolder)
{
    SQLiteRideHistory history(db, folder);
    history.deleteRide("nobody");

    history.startRecording(recording("r"));
    writeRideFile("r", 1);
    history.deleteRide("r");
    EXPECT_FALSE(fs::exists(folder / "ride_r.dat"));
    EXPECT_TRUE(history.recordingRides().empty());

    // A stored path that is not a ride file of the folder is never removed.
    auto outside = folder / "elsewhere";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.dat") << "x";
    std::ofstream(folder / "notes.txt") << "x";
    for (auto target : {outside / "keep.dat", folder / "notes.txt"}) {
        // No recordings folder, so the stored path is used as it stands.
        SQLiteRideHistory plain(folder / "other.db");
        auto row = recording("x");
        row.dataPath = target.string();
        plain.startRecording(row);
        EXPECT_THROW(plain.deleteRide("x"), RidePersistenceError) << target;
        EXPECT_TRUE(fs::exists(target));
        EXPECT_TRUE(plain.recordingRides().empty());
    }
}

TEST_F(SQLiteRideHistoryTest, MigratesALegacyDatabaseAndSchemaChecksOut)
{
    if (!haveSqliteTool())
        TARVIK_SKIP_WITHOUT_TOOL("sqlite3 command-line tool not installed");
    sqliteTool(db, "CREATE TABLE rides(id TEXT PRIMARY KEY,name TEXT,startMs INTEGER,durationSec INTEGER,avgPower INTEGER,"
                   "maxPower INTEGER,avgHr INTEGER,distanceKm REAL,tss REAL,status TEXT,dataVersion INTEGER,dataPath TEXT,ftp INTEGER);"
                   "CREATE TABLE samples(rideId TEXT,elapsedSec INTEGER,targetW INTEGER,powerW INTEGER,cadence REAL,speedKph REAL,hr INTEGER);"
                   "INSERT INTO rides(id,name,startMs,status) VALUES"
                   "('simulation-1','Simulation \xC2\xB7 Alps',3000,NULL),"
                   "('ride-2','Simulation \xC2\xB7 Not one',2000,NULL),"
                   "('ride-3','Plain',1000,'recording');");
    {
        SQLiteRideHistory history(db, folder);
        auto listed = history.listSummaries();
        ASSERT_EQ(listed.size(), 2u);
        EXPECT_EQ(listed[0].name, "Alps");
        EXPECT_TRUE(listed[0].isSimulation);
        EXPECT_EQ(listed[1].name, "Simulation \xC2\xB7 Not one");
        EXPECT_FALSE(listed[1].isSimulation);
        EXPECT_EQ(history.recordingRides().size(), 1u);
    }
    auto dump = sqliteTool(db, ".schema");
    {
        SQLiteRideHistory again(db, folder); // a second open changes nothing
        EXPECT_EQ(again.listSummaries()[0].name, "Alps");
    }
    EXPECT_EQ(sqliteTool(db, ".schema"), dump);
    EXPECT_EQ(sqliteTool(db, "PRAGMA user_version;"), "3\n");
    EXPECT_EQ(sqliteTool(db, "PRAGMA integrity_check;"), "ok\n");
    EXPECT_EQ(sqliteTool(db, "PRAGMA journal_mode;"), "delete\n");
    EXPECT_EQ(sqliteTool(db, "SELECT group_concat(name, ',') FROM pragma_table_info('rides');"),
              "id,name,startMs,durationSec,avgPower,maxPower,avgHr,distanceKm,tss,status,dataVersion,dataPath,ftp,"
              "routeID,workoutID,devices,render,banded,pendingReview,simulation,factsPending\n");
    EXPECT_EQ(sqliteTool(db, "SELECT group_concat(name, ',') FROM pragma_table_info('samples');"),
              "rideId,elapsedSec,targetW,powerW,cadence,speedKph,hr,distanceM,altitudeM,grade,lat,lon\n");
    EXPECT_NE(sqliteTool(db, "EXPLAIN QUERY PLAN SELECT * FROM rides WHERE status='complete' ORDER BY startMs DESC;")
                  .find("idx_rides_status_start"),
              std::string::npos);
}

TEST_F(SQLiteRideHistoryTest, TextsAreBoundNotSpliced)
{
    SQLiteRideHistory history(db, folder);
    auto row = recording("x'); DROP TABLE rides; --");
    row.name = "O'Brien \"quoted\"";
    history.startRecording(row);
    auto rows = history.recordingRides();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, row.id);
    EXPECT_EQ(rows[0].name, row.name);
}

// A database that is not one is set aside beside itself and a new history starts, said once; the
// next open is quiet.
TEST_F(SQLiteRideHistoryTest, ADamagedFileIsSetAsideOnceAndANewHistoryStarts)
{
    StoredDataNoticesInternals::reset(StoredDataNotices::shared());
    std::ofstream(db) << std::string(4096, 'z');
    {
        SQLiteRideHistory history(db, folder);
        EXPECT_TRUE(history.listSummaries().empty());
    }
    EXPECT_EQ(StoredDataNotices::shared().take(), std::vector<std::string> {SQLiteRideHistory::damagedHistoryText});
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(db.parent_path()))
        copies += entry.path().filename().string().starts_with(db.filename().string() + ".damaged-");
    EXPECT_EQ(copies, 1);
    SQLiteRideHistory again(db, folder);
    EXPECT_TRUE(StoredDataNotices::shared().take().empty());
}

} // namespace
} // namespace tarvik
