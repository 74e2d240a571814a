/*
 * Runs the recovery of interrupted rides against a real SQLite history and real ride files in a
 * temporary folder. left() plants a ride file with its recording row, recover() runs the recovery
 * and collects the reviewed ids and error texts, and the tests then compare the returned ids, the
 * history and the files on disk. What the file holds decides the outcome: a finished ride, a file
 * set aside, or a row given up. The last test goes on from recovered rides to turning simulated
 * ones real.
 */
#include "ride/recording/RideRecovery.h"

#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/SQLiteRideHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

class RideRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder carries the test's name, so tests do not meet each other's files; clearing it
        // first drops what an aborted run left behind.
        folder = fs::path(::testing::TempDir()) / ("recovery-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        history.emplace(folder / "velmora_rides.db", folder);
    }
    void TearDown() override
    {
        // The history goes before its folder: the database lies inside, and some platforms refuse
        // to delete an open file.
        history.reset();
        fs::remove_all(folder);
    }

    // A recording row, and a ride file of `rows` records whose header holds `fileStartMs`.
    fs::path left(const std::string& id, int rows, std::int64_t fileStartMs = 5000, bool simulation = false)
    {
        RideRecorder recorder(folder);
        auto path = recorder.begin(id, fileStartMs);
        for (int i = 0; i < rows; ++i) {
            RideRecord r;
            r.timestamp = Date::fromUnix(5.0 + i + 1);
            r.elapsed = i + 1;
            r.sample.powerWatts = 150;
            recorder.append(r);
        }
        recorder.finalize();
        RecordingRide row;
        row.id = id;
        row.name = "Left " + id;
        // The row's start stays 5000 whatever the header got, so another `fileStartMs` makes the
        // file look like a different ride's to the recovery, which compares the two.
        row.startMilliseconds = 5000;
        row.ftp = 200;
        row.dataPath = path.string();
        row.isSimulation = simulation;
        history->startRecording(row);
        return path;
    }

    std::vector<std::string> recover(const std::set<std::string>& excluding = {})
    {
        return recoverInterruptedRides(
            *history, RideRecorder(folder), excluding, [this](const std::string& id) { reviewed.push_back(id); },
            [this](const std::exception& e) { errors.push_back(e.what()); });
    }

    // The history is optional because it can be opened only once SetUp has made the folder.
    fs::path folder;
    std::optional<SQLiteRideHistory> history;
    std::vector<std::string> reviewed;
    std::vector<std::string> errors;
};

TEST_F(RideRecoveryTest, FinishesFromTheFileOrGivesUpEmptyOnes)
{
    // Four cases in one run: a ride with rows, a file with a header alone, a row whose file is
    // gone, and a row excluded by the caller.
    left("full", 120);
    left("header", 0);
    auto missing = left("missing", 0);
    fs::remove(missing);
    auto header = folder / "ride_header.dat";
    left("kept", 3);

    auto ids = recover({"kept"});
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), (std::set<std::string> {"full", "header", "missing"}));
    EXPECT_TRUE(errors.empty());
    // Only a ride about to be finished reaches `beforeFinalize`; the two rows without samples are
    // marked interrupted without it.
    EXPECT_EQ(reviewed, std::vector<std::string> {"full"});
    auto summary = history->summary("full");
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->duration, 120);
    EXPECT_EQ(summary->name, "Left full");
    EXPECT_FALSE(fs::exists(header));
    EXPECT_EQ(history->pendingReviewIDs(), (std::set<std::string> {"full", "kept"}));
    auto still = history->recordingRides();
    ASSERT_EQ(still.size(), 1u);
    EXPECT_EQ(still[0].id, "kept");
}

// Data that cannot make a ride is reported once, kept beside under another name, and its row given
// up, so the next launch has nothing to report again.
TEST_F(RideRecoveryTest, SetsAsideFilesThatHoldUnusableDataAndTellsOnce)
{
    // A readable file with four rows, refused because its header says 9999 where the row says
    // 5000.
    auto other = left("other", 4, 9999);
    auto damaged = left("damaged", 0);
    // Truncating replaces the header too, so nothing of the ride file is left to read.
    std::ofstream(damaged, std::ios::binary | std::ios::trunc) << std::string(1024, 'x');
    auto ids = recover();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), (std::set<std::string> {"other", "damaged"}));
    EXPECT_EQ(errors.size(), 2u);
    for (const auto& path : {other, damaged}) {
        EXPECT_FALSE(fs::exists(path)) << path;
        auto aside = path;
        aside += ".damaged";
        EXPECT_TRUE(fs::exists(aside)) << aside;
    }
    // The full size under the new name shows that the file was renamed with its content kept.
    EXPECT_EQ(fs::file_size(folder / "ride_damaged.dat.damaged"), 1024u);
    EXPECT_TRUE(history->recordingRides().empty());
    EXPECT_TRUE(reviewed.empty());

    errors.clear();
    // Both rows are no longer recording, so the second run has nothing to go through and returns
    // no ids.
    EXPECT_TRUE(recover().empty());
    EXPECT_TRUE(errors.empty());
}

// One damaged row (a negative or non-finite elapsed time) costs that row, not the ride.
TEST_F(RideRecoveryTest, RecoversTheRowsThatRead)
{
    auto path = left("torn", 10);
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    const double bad[] = {-1.0, NAN};
    for (int i = 0; i < 2; ++i) {
        // Steps of 63 bytes from the start of the rows, 12 bytes into the step: the loop writes at
        // 201 and 264, inside the rows at index 3 and 4.
        file.seekp(RideRecorder::rowsStart(RideRecorder::currentVersion) + 63 * (3 + i) + 12);
        file.write(reinterpret_cast<const char*>(&bad[i]), 8);
    }
    // Closing flushes the stream; without it the recovery could still read the old bytes.
    file.close();
    EXPECT_EQ(recover(), std::vector<std::string> {"torn"});
    EXPECT_TRUE(errors.empty());
    auto ride = history->ride("torn");
    ASSERT_TRUE(ride);
    // 10 rows less the 2 overwritten ones.
    EXPECT_EQ(ride->records.size(), 8u);
    // A finished ride keeps its file in place; the recovery removes or renames only files it could
    // not make a ride from.
    EXPECT_TRUE(fs::exists(path));
}

// The history's paths are data: a file it names outside the ride folder is neither deleted nor moved.
TEST_F(RideRecoveryTest, TouchesNoFileOutsideTheRideFolder)
{
    const auto outside = folder / "outside";
    fs::create_directories(outside);
    for (const auto& [id, bytes] : {std::pair<std::string, std::string> {"empty", std::string(16, '\0')},
                                    std::pair<std::string, std::string> {"junk", std::string(1024, 'x')}}) {
        std::ofstream(outside / ("ride_" + id + ".dat"), std::ios::binary) << bytes;
        RecordingRide row;
        row.id = id;
        row.name = id;
        row.startMilliseconds = 5000;
        row.dataPath = (outside / ("ride_" + id + ".dat")).string();
        history->startRecording(row);
    }
    // The recorder's folder is "rides", a sibling of "outside", so whichever way a file goes, the
    // isRideFileIn check has to stop the removal or the rename.
    auto ids = recoverInterruptedRides(
        *history, RideRecorder(folder / "rides"), {}, [](const std::string&) {},
        [this](const std::exception& e) { errors.push_back(e.what()); });
    // The rows are still given up and their ids returned; just the files stay as they are.
    EXPECT_EQ(ids.size(), 2u);
    // Two entries also means that no ".damaged" file appeared beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator {}), 2);
    EXPECT_TRUE(fs::exists(outside / "ride_empty.dat"));
    EXPECT_TRUE(fs::exists(outside / "ride_junk.dat"));
}

TEST_F(RideRecoveryTest, AFailingReviewMarkLeavesTheRow)
{
    left("full", 5);
    // The callback throws before finalizeRecording is reached, inside the same try, so the error
    // is reported, the id is not returned and the row stays for another run.
    auto ids = recoverInterruptedRides(
        *history, RideRecorder(folder), {}, [](const std::string&) { throw RidePersistenceError::database("nope"); },
        [this](const std::exception& e) { errors.push_back(e.what()); });
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(errors, std::vector<std::string> {"Could not update ride history: nope"});
    EXPECT_EQ(history->recordingRides().size(), 1u);
}

TEST_F(RideRecoveryTest, ReclassifiesOnlyRidesWithData)
{
    left("two", 2, 5000, true);
    left("one", 1, 5000, true);
    left("real", 100);
    // Reclassifying loads a ride from the history, so the recordings have to be finished first.
    recover();
    reclassifyAsRealRide(*history, "two");
    EXPECT_FALSE(history->simulationIDs().contains("two"));
    EXPECT_THROW(reclassifyAsRealRide(*history, "one"), RidePersistenceError);
    EXPECT_TRUE(history->simulationIDs().contains("one"));
    // Already real: it passes the record count and returns without marking anything.
    reclassifyAsRealRide(*history, "real");
    // An unknown id gives no ride and ends in the same error as a ride that is too short.
    EXPECT_THROW(reclassifyAsRealRide(*history, "nobody"), RidePersistenceError);
}

} // namespace
} // namespace tarvik
