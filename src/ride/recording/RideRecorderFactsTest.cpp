// The facts a ride file keeps beside its seconds: written in two slots, so a change never tears
// them, their sequences going on past their last, and the ride's devices among them.

#include "ride/recording/RideRecorder.h"
#include "ride/recording/testing/RideRecorderFixture.h"

#include "ride/recording/RidePersistenceError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tarvik {
namespace {

namespace fs = std::filesystem;
using RideRecorderTest = testing_support::RideRecorderFixture;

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
