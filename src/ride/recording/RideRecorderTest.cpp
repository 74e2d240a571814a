/*
 * Drives RideRecorder against real files in the fixture's folder and checks both what its calls
 * report and the bytes left on disk. Most tests follow one path: begin or resume a file, append
 * rows, finalize, then read the file back through the static calls. Where a failure is needed, a
 * FaultyFileIO shared by test and recorder passes calls on to the real file layer until a flag is
 * set, and the flag stays in force until the test clears it. The remaining tests shape the bytes,
 * length or kind of a file themselves and check what is read, refused or deleted.
 */
#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/RideRecorderFixture.h"

#include "ride/recording/RideFileSystemError.h"
#include "ride/recording/RidePersistenceError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

using testing_support::newFileHead;

// The real calls, with a switch to make writes, syncs or truncation fail.
class FaultyFileIO final : public RideFileIO {
public:
    bool failWrite = false;
    bool failSync = false;
    bool failTruncate = false;
    bool failOpen = false;
    // Looked at only while failWrite is set. A 63-byte row then leaves 63 / 2 = 31 bytes in the
    // file before the error, as a disk that fills up in the middle of a row would.
    bool writeHalfBeforeFailing = false;
    // Added to every offset the file reports, as if that many bytes stood before it.
    std::int64_t offsetAhead = 0;

    int createNew(const fs::path& file) override { return real->createNew(file); }
    int openForWriting(const fs::path& file) override
    {
        // Only reopening fails here: createNew has no switch, so a test can begin a file normally
        // and later keep the recorder from getting it back.
        if (failOpen)
            throw RideFileSystemError::fromErrno(EACCES);
        return real->openForWriting(file);
    }
    void write(int handle, std::span<const std::uint8_t> bytes) override
    {
        if (failWrite) {
            if (writeHalfBeforeFailing)
                real->write(handle, bytes.first(bytes.size() / 2));
            throw RideFileSystemError::fromErrno(ENOSPC);
        }
        real->write(handle, bytes);
    }
    void sync(int handle) override
    {
        // By the time a sync fails the row's bytes have already gone through write, so the
        // recorder has a whole row to take back, not a missing one.
        if (failSync)
            throw RideFileSystemError::fromErrno(EIO);
        real->sync(handle);
    }
    // Only the reported position is shifted. seekToEnd, seek and truncate still work with the
    // file's true positions, so a small file can seem to be near the size limit while its contents
    // stay right.
    std::int64_t offset(int handle) override { return real->offset(handle) + offsetAhead; }
    std::int64_t seekToEnd(int handle) override { return real->seekToEnd(handle); }
    void seek(int handle, std::int64_t offset) override { real->seek(handle, offset); }
    void truncate(int handle, std::int64_t length) override
    {
        if (failTruncate)
            throw RideFileSystemError::fromErrno(EIO);
        real->truncate(handle, length);
    }
    void close(int handle) override { real->close(handle); }
    void syncFolder(const fs::path& folder) override { real->syncFolder(folder); }

private:
    // Each FaultyFileIO holds its own real layer. The tests keep a shared_ptr to the same object
    // the recorder was given, which is how a flag flipped in the middle of a ride reaches a
    // recorder that is already writing.
    std::shared_ptr<RideFileIO> real = RideFileIO::posix();
};

using RideRecorderTest = testing_support::RideRecorderFixture;

TEST_F(RideRecorderTest, WritesHeaderAndRowsThatReadBack)
{
    RideRecorder recorder(folder);
    auto url = recorder.begin("ride-1", 1'700'000'000'123);
    EXPECT_EQ(url, folder / "ride_ride-1.dat");
    EXPECT_EQ(fs::file_size(url), newFileHead);
    auto bytes = bytesOf(url);
    // The file opens with four fixed letters and then the version, 6 for a new file.
    // RefusesDamagedFiles alters these same bytes, at offsets 0 and 4, to make a file unreadable.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t> {'V', 'R', 'D', '1', 6, 0, 0, 0}));
    EXPECT_TRUE(RideRecorder::holdsNoSamples(url));

    std::vector<RideRecord> written {record(1), record(2, std::nullopt), record(3)};
    // The third row loses its route, sample and target, yet the size check below still counts 63
    // bytes for it: rows have a fixed size, and a missing value takes as much room as a present
    // one. That is what lets a reader find row n by multiplication.
    written[2].route.reset();
    written[2].sample = {};
    written[2].targetWatts.reset();
    for (const auto& r : written) recorder.append(r);
    // Checked before finalize on purpose: the rows must be in the file as soon as append returns,
    // since a crash would leave no chance to finalize.
    EXPECT_EQ(fs::file_size(url), newFileHead + 3 * 63);
    recorder.finalize();
    EXPECT_FALSE(recorder.isOpen());

    auto contents = RideRecorder::read(url);
    EXPECT_EQ(contents.startMilliseconds, 1'700'000'000'123);
    ASSERT_EQ(contents.records.size(), 3u);
    auto expected = written;
    for (auto& r : expected)
        r.sample.trainerSpeedKPH = r.sample.speedKPH; // the one stored speed is both
    EXPECT_EQ(contents.records, expected);
    EXPECT_FALSE(RideRecorder::holdsNoSamples(url));
}

TEST_F(RideRecorderTest, ClampsAndEncodesMissingValues)
{
    // The lambdas in the table capture nothing, so they convert to plain function pointers. A new
    // case that needs a capture would not compile against these members.
    struct Case {
        const char* what;
        void (*change)(RideRecord&);
        void (*check)(const RideRecord&);
    };
    const Case cases[] = {
        {"power 70000", [](RideRecord& r) { r.sample.powerWatts = 70000; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.powerWatts, 65534); }},
        {"power -5", [](RideRecord& r) { r.sample.powerWatts = -5; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.powerWatts, 0); }},
        {"cadence 254.5", [](RideRecord& r) { r.sample.cadenceRPM = 254.5; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.cadenceRPM, 254.0); }},
        {"cadence 90.5", [](RideRecord& r) { r.sample.cadenceRPM = 90.5; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.cadenceRPM, 91.0); }},
        {"cadence NaN", [](RideRecord& r) { r.sample.cadenceRPM = NAN; }, [](const RideRecord& r) { EXPECT_FALSE(r.sample.cadenceRPM); }},
        {"heart rate 300", [](RideRecord& r) { r.sample.heartRateBPM = 300; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.heartRateBPM, 254); }},
        {"balance 250", [](RideRecord& r) { r.sample.leftBalanceHalfPercent = 250; }, [](const RideRecord& r) { EXPECT_EQ(r.sample.leftBalanceHalfPercent, 200); }},
        {"target 65534", [](RideRecord& r) { r.targetWatts = 65534; }, [](const RideRecord& r) { EXPECT_EQ(r.targetWatts, 65534); }},
        {"target 99999", [](RideRecord& r) { r.targetWatts = 99999; }, [](const RideRecord& r) { EXPECT_EQ(r.targetWatts, 65534); }},
        {"negative speed", [](RideRecord& r) { r.sample.speedKPH = -1; }, [](const RideRecord& r) { EXPECT_FALSE(r.sample.speedKPH); EXPECT_FALSE(r.sample.trainerSpeedKPH); }},
        {"no route", [](RideRecord& r) { r.route.reset(); }, [](const RideRecord& r) { EXPECT_FALSE(r.route); }},
        {"route without elevation", [](RideRecord& r) { r.route->elevationMeters = NAN; }, [](const RideRecord& r) { EXPECT_FALSE(r.route); }},
        {"elevation to float", [](RideRecord& r) { r.route->elevationMeters = 0.1; }, [](const RideRecord& r) { EXPECT_EQ(r.route->elevationMeters, static_cast<double>(0.1f)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins a ride under the same name, and begin refuses a file that exists, so
        // the folder must go first. It also shows that begin creates a missing ride folder.
        fs::remove_all(folder);
        RideRecorder recorder(folder);
        auto url = recorder.begin("clamp", 0);
        auto r = record(1);
        c.change(r);
        recorder.append(r);
        recorder.finalize();
        auto contents = RideRecorder::read(url);
        ASSERT_EQ(contents.records.size(), 1u);
        c.check(contents.records[0]);
    }
}

TEST_F(RideRecorderTest, RefusesImpossibleRecordsAndWritesNothing)
{
    RideRecorder recorder(folder);
    auto url = recorder.begin("bad", 0);
    // Each of these must be turned away before anything is written: the size check further down
    // expects the bare head after all four refusals, the bad timestamp included.
    for (double elapsed : {-1.0, double(NAN), double(INFINITY)}) {
        auto r = record(1);
        r.elapsed = elapsed;
        EXPECT_THROW(recorder.append(r), RidePersistenceError);
    }
    auto r = record(1);
    r.timestamp = Date(NAN);
    try {
        recorder.append(r);
        FAIL();
    } catch (const RidePersistenceError& e) {
        EXPECT_EQ(e, RidePersistenceError::invalidRecording());
    }
    EXPECT_EQ(fs::file_size(url), newFileHead);
    // Negative zero compares equal to zero, so it passes as a valid elapsed time. A check on the
    // sign bit in place of a comparison would wrongly lose this row.
    auto negativeZero = record(1);
    negativeZero.elapsed = -0.0;
    recorder.append(negativeZero);
    EXPECT_EQ(fs::file_size(url), newFileHead + 63);
}

TEST_F(RideRecorderTest, BeginRefusesAnExistingFileAndLeavesItAlone)
{
    fs::create_directories(folder);
    writeBytes(folder / "ride_x.dat", {1, 2, 3});
    RideRecorder recorder(folder);
    try {
        recorder.begin("x", 0);
        FAIL();
    } catch (const RidePersistenceError& e) {
        EXPECT_EQ(e.description(), "Could not write ride data: A recording already exists or could not be created");
    }
    // The three bytes must survive the refusal: begin may not open the file in a way that
    // truncates it. The failed begin also leaves the recorder with no open file, so the append
    // that follows reports exactly that.
    EXPECT_EQ(bytesOf(folder / "ride_x.dat"), (std::vector<std::uint8_t> {1, 2, 3}));
    try {
        recorder.append(record(1));
        FAIL();
    } catch (const RidePersistenceError& e) {
        EXPECT_EQ(e, RidePersistenceError::file("No ride file is open"));
    }
}

TEST_F(RideRecorderTest, ReadsOlderVersionsAndResumesInTheirOwnVersion)
{
    // The start is given in milliseconds and the timestamps are compared in seconds: 1'000'000 ms
    // is 1000 s, so the third row, with elapsed 3, must read as 1003 s.
    auto v1 = fileOfVersion(1, 3, 1'000'000);
    auto records = RideRecorder::read(v1).records;
    ASSERT_EQ(records.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(records[i].elapsed, double(i + 1));
        EXPECT_EQ(records[i].timestamp, Date::fromUnix(1000.0 + double(i + 1)));
        EXPECT_FALSE(records[i].targetWatts);
        EXPECT_FALSE(records[i].sample.speedKPH);
        EXPECT_EQ(records[i].sample.powerWatts, 200);
    }

    auto v2 = fileOfVersion(2, 2);
    RideRecorder recorder(folder);
    // A resumed file goes on in its own version, because rows of two sizes in one file could not
    // be told apart. Version 2 rows take 30 bytes, giving 16 + 3 * 30 = 106, and the appended row
    // comes back with neither route nor balance.
    recorder.resume(v2);
    EXPECT_EQ(recorder.writingVersion(), 2);
    recorder.append(record(3));
    recorder.finalize();
    EXPECT_EQ(fs::file_size(v2), 16u + 3 * 30);
    auto back = RideRecorder::read(v2).records;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_FALSE(back[2].route);
    EXPECT_FALSE(back[2].sample.leftBalanceHalfPercent);
    EXPECT_EQ(back[2].sample.speedKPH, 32.5);

    auto v3 = fileOfVersion(3, 1);
    auto v3records = RideRecorder::read(v3).records;
    ASSERT_EQ(v3records.size(), 1u);
    EXPECT_TRUE(v3records[0].route);
    EXPECT_FALSE(v3records[0].sample.leftBalanceHalfPercent);
}

TEST_F(RideRecorderTest, RefusesDamagedFiles)
{
    // The versions just outside the known range, 1 to 6. Such a file cannot be read, yet
    // holdsNoSamples still answers false: a file that is not understood must not pass for an empty
    // one.
    for (std::uint8_t version : {0, 7}) {
        auto file = fileOfVersion(4, 1);
        auto bytes = bytesOf(file);
        bytes[4] = version;
        writeBytes(file, bytes);
        EXPECT_THROW(RideRecorder::read(file), RidePersistenceError) << int(version);
        EXPECT_FALSE(RideRecorder::holdsNoSamples(file));
    }
    auto file = fileOfVersion(4, 1);
    auto bytes = bytesOf(file);
    bytes[0] = 'X';
    writeBytes(file, bytes);
    EXPECT_THROW(RideRecorder::read(file), RidePersistenceError);

    // An impossible row costs that row only: the rows around it are still read.
    auto rows = fileOfVersion(4, 3);
    bytes = bytesOf(rows);
    double negative = -3;
    // A row's elapsed time is a double 12 bytes into the row. With a 16-byte head and 63-byte
    // rows, the second row's lies at 16 + 63 + 12 = 91. It is copied with memcpy since that offset
    // is not aligned for a double.
    std::memcpy(bytes.data() + 16 + 63 + 12, &negative, 8);
    writeBytes(rows, bytes);
    auto kept = RideRecorder::read(rows).records;
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].elapsed, 1.0);
    EXPECT_EQ(kept[1].elapsed, 3.0);
    EXPECT_EQ(kept[1].sample.powerWatts, 200);
    EXPECT_FALSE(RideRecorder::holdsNoSamples(rows));

    // Rows that are all damaged read as none, yet the file holds data and is never given up as empty.
    const double notFinite[] = {NAN, INFINITY, -1.0};
    for (std::size_t row = 0; row < 3; ++row)
        std::memcpy(bytes.data() + 16 + 63 * row + 12, &notFinite[row], 8);
    writeBytes(rows, bytes);
    EXPECT_TRUE(RideRecorder::read(rows).records.empty());
    EXPECT_FALSE(RideRecorder::holdsNoSamples(rows));

    // A missing file differs from a damaged one: reading it is an error, but it does count as
    // holding no samples.
    EXPECT_THROW(RideRecorder::read(folder / "missing.dat"), RidePersistenceError);
    EXPECT_TRUE(RideRecorder::holdsNoSamples(folder / "missing.dat"));
}

// A crash can cut the file anywhere: every length from the header to a few rows reads as the
// whole rows before the cut, and resuming appends right after them.
TEST_F(RideRecorderTest, TornTailAtEveryLength)
{
    auto full = bytesOf(fileOfVersion(4, 3));
    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        auto file = folder / "ride_torn.dat";
        writeBytes(file, std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        if (length < 16) {
            EXPECT_THROW(RideRecorder::read(file), RidePersistenceError);
            EXPECT_TRUE(RideRecorder::holdsNoSamples(file));
            continue;
        }
        // Integer division drops the torn row. A cut at 100 bytes gives (100 - 16) / 63 = 1 row;
        // resume then shortens the file to 79 bytes, and the next row starts there instead of
        // after 21 stray bytes, which would shift all later rows.
        std::size_t rows = (length - 16) / 63;
        EXPECT_EQ(RideRecorder::read(file).records.size(), rows);
        EXPECT_EQ(RideRecorder::holdsNoSamples(file), rows == 0);

        RideRecorder recorder(folder);
        recorder.resume(file);
        EXPECT_EQ(fs::file_size(file), 16 + 63 * rows);
        recorder.append(record(double(rows + 1)));
        recorder.finalize();
        auto back = RideRecorder::read(file).records;
        ASSERT_EQ(back.size(), rows + 1);
        EXPECT_EQ(back.back().elapsed, double(rows + 1));
    }
}

// A failed append must leave the file as if it had not been called, so that the caller can append
// the same record again. The halfWrite setting matters only where the write itself fails; with a
// failing sync the row is written whole.
TEST_F(RideRecorderTest, FailedWriteOrSyncIsRolledBack)
{
    for (bool halfWrite : {false, true}) {
        for (bool syncFails : {false, true}) {
            SCOPED_TRACE(std::to_string(halfWrite) + std::to_string(syncFails));
            fs::remove_all(folder);
            auto io = std::make_shared<FaultyFileIO>();
            RideRecorder recorder(folder, io);
            auto url = recorder.begin("roll", 0);
            recorder.append(record(1));
            io->failWrite = !syncFails;
            io->writeHalfBeforeFailing = halfWrite;
            io->failSync = syncFails;
            try {
                recorder.append(record(2));
                FAIL();
            } catch (const RidePersistenceError& e) {
                EXPECT_EQ(e.kind(), RidePersistenceError::Kind::file);
            }
            if (syncFails) {
                // The rollback's own sync fails too: the file is given up for a reopen.
                EXPECT_FALSE(recorder.isOpen());
                EXPECT_EQ(recorder.lostURL(), url);
            } else {
                EXPECT_TRUE(recorder.isOpen());
                EXPECT_EQ(fs::file_size(url), newFileHead + 63);
            }
            // The retry covers both outcomes: a file still open takes the row directly, and a lost
            // one is reopened first. Exactly two rows afterwards show that the failed attempt left
            // no duplicate or fragment behind.
            io->failWrite = io->failSync = false;
            recorder.append(record(2));
            recorder.finalize();
            auto back = RideRecorder::read(url).records;
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[1].elapsed, 2.0);
        }
    }
}

// The chain checked here is write fails, truncate fails, file is lost, reopening fails, reopening
// succeeds. The file must stay marked as lost until append really has it open again, or the half
// row would stay in the middle of the ride.
TEST_F(RideRecorderTest, FailedRollbackLosesTheFileUntilItCanBeReopened)
{
    auto io = std::make_shared<FaultyFileIO>();
    RideRecorder recorder(folder, io);
    auto url = recorder.begin("lost", 0);
    recorder.append(record(1));
    io->failWrite = true;
    io->writeHalfBeforeFailing = true;
    io->failTruncate = true;
    try {
        recorder.append(record(2));
        FAIL();
    } catch (const RidePersistenceError& e) {
        // The write's failure is reported, not the rollback's.
        EXPECT_EQ(e, RidePersistenceError::file(RideFileSystemError::fromErrno(ENOSPC).description()));
    }
    EXPECT_EQ(recorder.lostURL(), url);
    EXPECT_EQ(fs::file_size(url), newFileHead + 63 + 31); // the half row is still there

    io->failWrite = io->failTruncate = false;
    io->failOpen = true;
    EXPECT_THROW(recorder.append(record(2)), RidePersistenceError);
    EXPECT_EQ(recorder.lostURL(), url);

    io->failOpen = false;
    // This append reopens the lost file, removes the 31 leftover bytes and writes the row in their
    // place. Had they stayed, the second row would be read from the wrong offset.
    recorder.append(record(2));
    EXPECT_FALSE(recorder.lostURL());
    recorder.finalize();
    auto back = RideRecorder::read(url).records;
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].elapsed, 2.0);
}

TEST_F(RideRecorderTest, FinalizeGivesUpALostFile)
{
    auto io = std::make_shared<FaultyFileIO>();
    RideRecorder recorder(folder, io);
    recorder.begin("gone", 0);
    io->failSync = true;
    EXPECT_THROW(recorder.append(record(1)), RidePersistenceError);
    EXPECT_TRUE(recorder.lostURL());
    // The fault is cleared before finalize, so the refusal at the end can come only from the
    // recorder's state: after finalize a lost file is no longer reopened by append.
    io->failSync = false;
    recorder.finalize();
    EXPECT_FALSE(recorder.lostURL());
    EXPECT_THROW(recorder.append(record(1)), RidePersistenceError);
}

TEST_F(RideRecorderTest, DiscardDeletesOnlyRideFiles)
{
    RideRecorder recorder(folder);
    auto url = recorder.begin("d", 0);
    recorder.append(record(1));
    recorder.discard("d");
    EXPECT_FALSE(fs::exists(url));
    EXPECT_FALSE(recorder.isOpen());
    // Discarding a ride that has no file is no error, so a caller may repeat a discard.
    recorder.discard("never-made");

    writeBytes(folder / "notes.txt", {1});
    // The path given wins over the name. isRideFileIn turns down notes.txt for its extension and
    // box.dat, further down, for being a directory despite the right extension.
    EXPECT_THROW(recorder.discard("x", folder / "notes.txt"), RidePersistenceError);
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    fs::create_directories(folder / "box.dat");
    EXPECT_THROW(recorder.discard("x", folder / "box.dat"), RidePersistenceError);
    EXPECT_TRUE(fs::exists(folder / "box.dat"));
}

// A path from a session record or the history is only data: a ride file elsewhere, a name that
// climbs out of the folder or a link is never deleted.
TEST_F(RideRecorderTest, DeletesOnlyInsideTheRideFolder)
{
    RideRecorder recorder(folder / "rides");
    const auto outside = folder / "elsewhere";
    fs::create_directories(outside);
    writeBytes(outside / "ride_x.dat", {1, 2});
    writeBytes(folder / "rides" / "target.txt", {1});
    // The link has a ride file's name and lies in the right folder, so only its type gives it
    // away. isRideFileIn asks symlink_status, which describes the link itself; following it would
    // show a regular file.
    fs::create_symlink(folder / "rides" / "target.txt", folder / "rides" / "ride_link.dat");

    for (const auto& path : {outside / "ride_x.dat", folder / "rides" / ".." / "elsewhere" / "ride_x.dat",
                             folder / "rides" / "ride_link.dat"}) {
        SCOPED_TRACE(path.string());
        EXPECT_FALSE(RideRecorder::isRideFileIn(folder / "rides", path));
        EXPECT_THROW(recorder.discard("x", path), RidePersistenceError);
    }
    EXPECT_TRUE(fs::exists(outside / "ride_x.dat"));
    EXPECT_TRUE(fs::is_symlink(folder / "rides" / "ride_link.dat"));
    EXPECT_TRUE(fs::exists(folder / "rides" / "target.txt"));

    // The folder named another way is the same folder.
    auto url = recorder.begin("own", 0);
    recorder.finalize();
    // Parent folders are compared in canonical form, so "." and ".." do not matter. The elsewhere
    // folder made above has to exist for this path: the system walks through it to find the file,
    // and discard does nothing when the file is not found.
    EXPECT_TRUE(RideRecorder::isRideFileIn(folder / "rides" / ".", folder / "elsewhere" / ".." / "rides" / "ride_own.dat"));
    recorder.discard("own", folder / "elsewhere" / ".." / "rides" / "ride_own.dat");
    EXPECT_FALSE(fs::exists(url));
}

} // namespace
} // namespace tarvik

namespace tarvik {
namespace {

// A pipe or a folder in a ride file's place is an unreadable ride at once: never a wait for a
// writer, never a stream error from inside the read.
// A file longer than the longest ride its version holds (a sparse or damaged one) is refused
// unread; one at the limit of a longer version is no less refused in its own.
TEST_F(RideRecorderTest, AFileLongerThanAnyRideIsRefusedUnread)
{
    const auto tooLong = [&](int version, std::int64_t length) {
        auto file = fileOfVersion(version, 1);
        // Growing the file this way adds zeros without writing them, so even the 252 MB case is
        // quick. The header stays valid, which leaves the length as the only ground for refusal.
        fs::resize_file(file, static_cast<std::uintmax_t>(length));
        return file;
    };
    const std::pair<int, std::int64_t> cases[] = {
        {6, RideRecorder::largestFile(6) + 1},
        {6, 252'000'000},
        {4, RideRecorder::largestFile(4) + RideRecorder::rowSize(4)},
    };
    for (const auto& [version, length] : cases) {
        SCOPED_TRACE(std::to_string(version) + " " + std::to_string(length));
        const auto file = tooLong(version, length);
        try {
            RideRecorder::read(file);
            ADD_FAILURE() << "read";
        } catch (const RidePersistenceError& error) {
            EXPECT_EQ(error.description(), "Could not read ride data: The file is longer than any ride");
        }
        EXPECT_FALSE(RideRecorder::holdsNoSamples(file));
        fs::remove(file);
    }
    // The limit is seven days at one row a second: 7 * 86400 = 604'800 rows of 63 bytes, or
    // 38'102'400 bytes after the head. An unknown version such as 9 has a limit of 0.
    EXPECT_EQ(RideRecorder::largestFile(6), RideRecorder::rowsStart(6) + RideRecorder::rowSize(6) * 7 * 86400);
    EXPECT_EQ(RideRecorder::largestFile(9), 0);
}

// A ride longer than a file holds keeps the rows up to the limit: no row is written past it, so the
// file never grows into one a reader refuses.
TEST_F(RideRecorderTest, NoRowIsWrittenPastTheLongestRideAFileHolds)
{
    auto io = std::make_shared<FaultyFileIO>();
    RideRecorder recorder(folder, io);
    const auto url = recorder.begin("long", 0);
    recorder.append(record(1));
    const auto before = fs::file_size(url);
    // The next row would end one byte past the limit.
    io->offsetAhead = RideRecorder::largestFile(RideRecorder::currentVersion) - static_cast<std::int64_t>(before) - RideRecorder::rowSize(RideRecorder::currentVersion) + 1;
    recorder.append(record(2));
    recorder.append(record(3));
    EXPECT_EQ(fs::file_size(url), before);
    // A row that ends at the limit is still written.
    io->offsetAhead -= 1;
    recorder.append(record(4));
    EXPECT_EQ(fs::file_size(url), before + static_cast<std::uintmax_t>(RideRecorder::rowSize(RideRecorder::currentVersion)));
    recorder.finalize();
    EXPECT_EQ(RideRecorder::read(url).records.size(), 2u);
}

TEST_F(RideRecorderTest, APipeOrAFolderInPlaceOfARideFileIsUnreadableAtOnce)
{
    fs::create_directories(folder);
    const fs::path pipe = folder / "ride_pipe.dat";
    // Opening a pipe for reading normally blocks until something opens it for writing, so a read
    // that did not check the file's type first would hang this test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path dir = folder / "ride_dir.dat";
    fs::create_directories(dir);
    // Each says what failed: a read, and why.
    const std::pair<fs::path, std::string> cases[] = {
        {pipe, "Could not read ride data: Something other than a file is in its place"},
        {dir, "Could not read ride data: A folder is in the file's place"},
        {folder / "ride_gone.dat", "Could not read ride data: The file does not exist"},
    };
    for (const auto& [path, text] : cases) {
        SCOPED_TRACE(path.filename().string());
        try {
            RideRecorder::read(path);
            ADD_FAILURE() << "read";
        } catch (const RidePersistenceError& error) {
            EXPECT_EQ(error.kind(), RidePersistenceError::Kind::read);
            EXPECT_EQ(error.description(), text);
        }
        // The missing file is left out because it does count as holding no samples. The index ties
        // this to the table's order: the missing path must stay third.
        if (path != cases[2].first) {
            EXPECT_FALSE(RideRecorder::holdsNoSamples(path));
        }
    }
}

} // namespace
} // namespace tarvik
