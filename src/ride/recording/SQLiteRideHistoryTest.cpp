#include "ride/recording/testing/SQLiteRideHistoryFixture.h"

#include "ride/recording/RidePersistenceError.h"
#include "foundation/StoredDataNotices.h"
#include "testing/MissingTool.h"
#include "foundation/testing/StoredDataNoticesInternals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using SQLiteRideHistoryTest = testing_support::SQLiteRideHistoryFixture;
using testing_support::haveSqliteTool;
using testing_support::sqliteTool;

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

// Every kind of ride comes back from its ride file as its row was: a simulated free ride with its

// course, FTP and TSS stays a simulation, a real one keeps its workout, one waiting for review

// still waits, one given up stays given up, one marked real stays real. A file of an earlier

// version, which says nothing of its ride, reads as a ride of its records waiting for review.

// A history deleted while its ride files stay is rebuilt from them at the next open, with the

// same one sentence as a damaged one; a new rider's history, with no ride file, says nothing, and a

// history that holds a ride is never rebuilt.

// A ride the rebuild cannot vouch for waits for the rider's review: a file of version 4, one whose

// two facts slots are both damaged, one whose facts hold what the app never writes. None of them is

// counted as kept (and so none is uploaded), and a ride given up stays given up.

// A ride's facts are held to what the app itself writes when a history is rebuilt from them: a

// field out of bounds is left out (and the ride waits for review), the rest is kept.

// Every change the ride file's facts keep marks its row in the same statement; the facts are

// written after it. Whatever a kill leaves between the two (here: the row changed, the file not),

// the next open writes the row's facts into the file, so a later rebuild brings back the ride as

// the rider left it.

// The devices of a ride being recorded go into its file's facts with the row, so a rebuild keeps

// them; a finished ride's row takes no device update, nor does its file.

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

} // namespace
} // namespace tarvik
