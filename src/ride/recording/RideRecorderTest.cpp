#include "ride/recording/RideRecorder.h"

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

// What a new file holds before its first row: the header and the two facts slots.
constexpr std::uintmax_t newFileHead = 16 + 2 * 4096;

// The real calls, with a switch to make writes, syncs or truncation fail.
class FaultyFileIO final : public RideFileIO {
public:
    bool failWrite = false;
    bool failSync = false;
    bool failTruncate = false;
    bool failOpen = false;
    bool writeHalfBeforeFailing = false;

    int createNew(const fs::path& file) override { return real->createNew(file); }
    int openForWriting(const fs::path& file) override
    {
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
        if (failSync)
            throw RideFileSystemError::fromErrno(EIO);
        real->sync(handle);
    }
    std::int64_t offset(int handle) override { return real->offset(handle); }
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
    std::shared_ptr<RideFileIO> real = RideFileIO::posix();
};

class RideRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) / ("recorder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    static RideRecord record(double elapsed, std::optional<int> power = 200)
    {
        RideRecord r;
        r.timestamp = Date::fromUnix(1'700'000'000.0 + elapsed);
        r.elapsed = elapsed;
        r.targetWatts = 210;
        r.sample.powerWatts = power;
        r.sample.cadenceRPM = 90;
        r.sample.heartRateBPM = 140;
        r.sample.speedKPH = 32.5;
        r.sample.leftBalanceHalfPercent = 98;
        r.route = RouteSample {100.0 + elapsed * 9, 12.5, 0.03125, 47.25, 8.5};
        return r;
    }

    static std::vector<std::uint8_t> bytesOf(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A file of the given version with `rows` rows made by the encoder.
    fs::path fileOfVersion(int version, int rows, std::int64_t startMs = 1'700'000'000'000)
    {
        fs::create_directories(folder);
        std::vector<std::uint8_t> bytes {'V', 'R', 'D', '1', static_cast<std::uint8_t>(version), 0, 0, 0};
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(startMs) >> (8 * i)));
        bytes.resize(static_cast<std::size_t>(RideRecorder::rowsStart(version)), 0); // empty facts slots
        for (int i = 0; i < rows; ++i) {
            auto row = RideRecorder::encodeRow(record(i + 1), version);
            bytes.insert(bytes.end(), row.begin(), row.end());
        }
        auto file = folder / ("ride_v" + std::to_string(version) + ".dat");
        writeBytes(file, bytes);
        return file;
    }

    fs::path folder;
};

TEST_F(RideRecorderTest, WritesHeaderAndRowsThatReadBack)
{
    RideRecorder recorder(folder);
    auto url = recorder.begin("ride-1", 1'700'000'000'123);
    EXPECT_EQ(url, folder / "ride_ride-1.dat");
    EXPECT_EQ(fs::file_size(url), newFileHead);
    auto bytes = bytesOf(url);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<std::uint8_t> {'V', 'R', 'D', '1', 6, 0, 0, 0}));
    EXPECT_TRUE(RideRecorder::holdsNoSamples(url));

    std::vector<RideRecord> written {record(1), record(2, std::nullopt), record(3)};
    written[2].route.reset();
    written[2].sample = {};
    written[2].targetWatts.reset();
    for (const auto& r : written) recorder.append(r);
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
            io->failWrite = io->failSync = false;
            recorder.append(record(2));
            recorder.finalize();
            auto back = RideRecorder::read(url).records;
            ASSERT_EQ(back.size(), 2u);
            EXPECT_EQ(back[1].elapsed, 2.0);
        }
    }
}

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
    recorder.discard("never-made");

    writeBytes(folder / "notes.txt", {1});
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
TEST_F(RideRecorderTest, APipeOrAFolderInPlaceOfARideFileIsUnreadableAtOnce)
{
    fs::create_directories(folder);
    const fs::path pipe = folder / "ride_pipe.dat";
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
        if (path != cases[2].first) {
            EXPECT_FALSE(RideRecorder::holdsNoSamples(path));
        }
    }
}

// A ride file keeps what its history row needs beside the seconds: given at the start, changed
// in the slot that does not hold, so a write torn in the middle leaves the facts before it; a file
// of an earlier version has none and is left as it is.
TEST_F(RideRecorderTest, FactsAreKeptInTheFileAndAChangeNeverTearsThem)
{
    RideFileFacts facts;
    facts.name = "Free ride";
    facts.isSimulation = true;
    facts.ftp = 225;
    facts.routeID = "ostrel-crit-drovna";
    RideRecorder recorder(folder);
    const auto url = recorder.begin("facts", 1'700'000'000'000, facts);
    recorder.append(record(1));
    recorder.finalize();
    EXPECT_EQ(RideRecorder::read(url).facts, facts);
    EXPECT_EQ(RideRecorder::read(url).records.size(), 1u);

    RideFileFacts kept = facts;
    kept.pendingReview = false;
    EXPECT_TRUE(RideRecorder::writeFacts(url, kept));
    EXPECT_EQ(RideRecorder::read(url).facts, kept);
    RideFileFacts real = kept;
    real.isSimulation = false;
    EXPECT_TRUE(RideRecorder::writeFacts(url, real));
    EXPECT_EQ(RideRecorder::read(url).facts, real);
    EXPECT_EQ(RideRecorder::read(url).records.size(), 1u) << "the rows are untouched";

    // The newest slot torn: the one before holds.
    auto bytes = bytesOf(url);
    const auto newest = RideRecorder::read(url).facts;
    for (std::size_t slot : {std::size_t {16}, std::size_t {16 + 4096}}) {
        auto torn = bytes;
        torn[slot + 20] ^= 0x5A;
        writeBytes(url, torn);
        const auto read = RideRecorder::read(url).facts;
        ASSERT_TRUE(read);
        EXPECT_TRUE(*read == kept || *read == real);
    }
    writeBytes(url, bytes);
    EXPECT_EQ(RideRecorder::read(url).facts, newest);

    // A name too long for a slot is cut at a character, the rest kept whole.
    RideFileFacts longName = facts;
    longName.name = std::string(3000, 'a') + std::string(3000, '\xC3');
    for (std::size_t i = 3000; i < longName.name.size(); i += 2)
        longName.name[i + 1] = '\xA9'; // é
    EXPECT_TRUE(RideRecorder::writeFacts(url, longName));
    const auto cut = RideRecorder::read(url).facts;
    ASSERT_TRUE(cut);
    EXPECT_LT(cut->name.size(), longName.name.size());
    EXPECT_EQ(longName.name.substr(0, cut->name.size()), cut->name);
    EXPECT_EQ(cut->routeID, facts.routeID);

    // Files without facts: an older version, or a new one begun without them.
    const auto old = fileOfVersion(4, 2);
    const auto before = bytesOf(old);
    EXPECT_FALSE(RideRecorder::writeFacts(old, facts));
    EXPECT_EQ(bytesOf(old), before);
    EXPECT_FALSE(RideRecorder::read(old).facts);
    RideRecorder plain(folder);
    EXPECT_FALSE(RideRecorder::read(plain.begin("plain", 0)).facts);

    // Only a regular file is written, never through a link.
    fs::create_symlink(url, folder / "ride_link.dat");
    EXPECT_THROW(RideRecorder::writeFacts(folder / "ride_link.dat", facts), RidePersistenceError);
    EXPECT_THROW(RideRecorder::writeFacts(folder, facts), RidePersistenceError);
}

// The slot written last holds, however far its sequence has counted: past 0xFFFFFFFF it goes on
// at 1 and still reads as the later one, so a file's facts never freeze.
TEST_F(RideRecorderTest, FactsSequencesGoOnPastTheirLast)
{
    for (std::uint32_t from : {0xFFFFFFFEu, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 1u}) {
        RideRecorder recorder(folder);
        RideFileFacts facts;
        facts.name = "Start";
        const auto url = recorder.begin("seq", 1'700'000'000'000, facts);
        recorder.append(record(1));
        recorder.finalize();
        // The sequence is outside the checksum: set it as a long-lived file would have it.
        auto bytes = bytesOf(url);
        for (int i = 0; i < 4; ++i) bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(from >> (8 * i));
        writeBytes(url, bytes);
        ASSERT_EQ(RideRecorder::read(url).facts, facts);
        for (int step = 1; step <= 4; ++step) {
            facts.name = "Step " + std::to_string(step);
            facts.pendingReview = step % 2 == 0;
            EXPECT_TRUE(RideRecorder::writeFacts(url, facts));
            EXPECT_EQ(RideRecorder::read(url).facts, facts) << std::hex << from << " step " << step;
        }
        fs::remove(url);
    }
}

// The devices a ride's upload names are kept in its facts; a list too long for a slot loses its
// last devices, never the rest of the facts. A version 5 file, with its smaller slots, still takes
// and gives its facts.
TEST_F(RideRecorderTest, FactsKeepTheRideDevices)
{
    RideDevice trainer {"C7:11:20:4A:9B:01", DeviceType::trainer, "wahoo", "ftms", "ble", true, 2, "KICKR CORE 5A21",
                        std::map<std::string, std::string> {{"manufacturer", "Wahoo Fitness"}, {"model", "KICKR CORE"}, {"serial", "240101234"}, {"firmware", "4.2.1"}}};
    RideDevice heart {"E2:40:11:07:3C:5D", DeviceType::heartRate, "polar", "hrs", "ble", true, std::nullopt, "Polar H10 8A2F1C",
                      std::map<std::string, std::string> {{"manufacturer", "Polar Electro Oy"}, {"firmware", "5.0.0"}}};
    RideDevice meter {"ant-12345", DeviceType::power, "favero", "ant+power", "ant", false, std::nullopt, std::nullopt, std::nullopt};
    RideFileFacts facts;
    facts.name = "Sweet spot 3x12";
    facts.ftp = 250;
    facts.devices = std::vector<RideDevice> {trainer, heart, meter};
    RideRecorder recorder(folder);
    const auto url = recorder.begin("devices", 1'700'000'000'000, facts);
    recorder.append(record(1));
    recorder.finalize();
    EXPECT_EQ(RideRecorder::read(url).facts, facts);

    RideFileFacts many = facts;
    many.devices = std::vector<RideDevice>(40, trainer);
    EXPECT_TRUE(RideRecorder::writeFacts(url, many));
    const auto kept = RideRecorder::read(url).facts;
    ASSERT_TRUE(kept && kept->devices);
    EXPECT_GT(kept->devices->size(), 3u);
    EXPECT_LT(kept->devices->size(), 40u);
    EXPECT_EQ(kept->name, facts.name);
    EXPECT_EQ(kept->ftp, 250);

    const auto five = fileOfVersion(5, 2);
    EXPECT_TRUE(RideRecorder::writeFacts(five, facts));
    const auto read = RideRecorder::read(five);
    EXPECT_EQ(read.version, 5);
    EXPECT_EQ(read.records.size(), 2u);
    ASSERT_TRUE(read.facts);
    EXPECT_EQ(read.facts->name, facts.name);
    EXPECT_EQ(fs::file_size(five), 16u + 2 * 512 + 2 * 63);
}

} // namespace
} // namespace tarvik
