/*
 * Checks each measurement parser against tables of hand-written messages and the readings they
 * must give. The parsers are static and keep nothing between calls, so the rows are independent
 * and can be reordered or extended freely. Many rows cut a message short or clear one flag,
 * because a misplaced length check or offset shows up there first. Whole readings are compared, so
 * a value that turns up in a field it does not belong to fails as well.
 */
#include "devices/bluetooth/BluetoothMeasurements.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Roles = std::set<DeviceType>;

TEST(BluetoothMeasurements, SourceOfACharacteristic)
{
    struct Case {
        const char* characteristic;
        Roles roles;
        std::optional<SensorSource> source;
    };
    // The upper-case row pins down that the lookup is exact. The row with both trainer and power
    // roles pins down which one wins for 2a63.
    const Case cases[] = {
        {"2ad2", {DeviceType::trainer}, SensorSource::trainer},
        {"2ad2", {DeviceType::power}, std::nullopt},
        {"2AD2", {DeviceType::trainer}, std::nullopt},
        {"2a37", {DeviceType::heartRate}, SensorSource::sensor},
        {"2a37", {DeviceType::trainer}, std::nullopt},
        {"2a63", {DeviceType::trainer}, SensorSource::trainer},
        {"2a63", {DeviceType::trainer, DeviceType::power}, SensorSource::powerMeter},
        {"2a63", {DeviceType::cadence}, std::nullopt},
        {"2a5b", {DeviceType::cadence}, SensorSource::sensor},
        {"2a5b", {DeviceType::trainer, DeviceType::power}, std::nullopt},
        {"2ad9", {DeviceType::trainer}, std::nullopt},
        {"", {DeviceType::trainer}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BluetoothMeasurements::source(c.characteristic, c.roles), c.source) << c.characteristic;
}

TEST(BluetoothMeasurements, IndoorBikeData)
{
    struct Case {
        const char* name;
        Data bytes;
        SensorReading reading;
    };
    // Readings list power, cadence, speed and heart rate in that order. In the first row 0x0E10 is
    // 3600 hundredths, 36 km/h, and 0x00B4 is 180 halves, 90 rpm. In the long row flags 0x01FE put
    // 13 bytes of other fields between the flags and the power, which starts at index 15 and reads
    // 0x012C, 300 W.
    const Case cases[] = {
        {"speed, cadence, power, heart rate", {0x44, 0x02, 0x10, 0x0E, 0xB4, 0x00, 0xC8, 0x00, 0x8C}, {200, 90.0, 36.0, 140, std::nullopt}},
        {"cut after the cadence", {0x44, 0x02, 0x10, 0x0E, 0xB4, 0x00}, {std::nullopt, 90.0, 36.0, std::nullopt, std::nullopt}},
        {"cut inside the power field", {0x44, 0x02, 0x10, 0x0E, 0xB4, 0x00, 0xC8}, {std::nullopt, 90.0, 36.0, std::nullopt, std::nullopt}},
        {"more data bit and negative power", {0x41, 0x00, 0xFF, 0xFF}, {-1, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {"flags only", {0x01, 0x00}, {}},
        {"heart rate of zero", {0x01, 0x02, 0x00}, {}},
        {"speed flag clear but no speed", {0x00, 0x00}, {}},
        {"skipped fields before power",
         {0xFE, 0x01, 0x10, 0x0E, 0, 0, 0xB4, 0x00, 0, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0, 0, 0, 0, 0, 0, 0},
         {300, 90.0, 36.0, std::nullopt, std::nullopt}},
        {"one byte", {0x44}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BluetoothMeasurements::indoorBike(c.bytes), c.reading) << c.name;
}

TEST(BluetoothMeasurements, HeartRateMeasurement)
{
    struct Case {
        Data bytes;
        std::optional<int> bpm;
    };
    // A zero stays a zero here, unlike in the bike data. The row with flags 0x16 has bit 0 clear,
    // so its rate is the single byte 0x50 and the bytes after it are ignored. A wide value with
    // one byte missing must be absent, not 75.
    const Case cases[] = {
        {{0x00, 0x48}, 72},
        {{0x00, 0x00}, 0},
        {{0x01, 0x4B, 0x00}, 75},
        {{0x01, 0x4B}, std::nullopt},
        {{0x01, 0x2C, 0x01}, 300},
        {{0x16, 0x50, 0x10, 0x00}, 80},
        {{0x00}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        const SensorReading reading = BluetoothMeasurements::heartRate(c.bytes);
        EXPECT_EQ(reading.heartRateBPM, c.bpm) << testing::PrintToString(c.bytes);
        // Copying just the heart rate into an empty reading makes the comparison fail if the
        // parser fills in anything else.
        SensorReading only;
        only.heartRateBPM = reading.heartRateBPM;
        EXPECT_EQ(reading, only) << "nothing but the heart rate";
    }
}

TEST(BluetoothMeasurements, CyclingPowerMeasurement)
{
    using Power = BluetoothMeasurements::CyclingPower;
    struct Case {
        const char* name;
        Data bytes;
        std::optional<int> watts;
        std::optional<int> balance;
        std::optional<CrankData> crank;
    };
    // 0xC9 is 201, one above the highest balance accepted. The 0x37 row has each optional field
    // before the crank data, which moves it to index 13. The row with 0x21 and 4 bytes shows that
    // a missing balance byte ends the decoding while the power is kept. 0xFF38 is -200, so the
    // power is signed.
    const Case cases[] = {
        {"balance to the left pedal", {0x03, 0x00, 0xC8, 0x00, 0x64}, 200, 100, std::nullopt},
        {"balance out of range", {0x03, 0x00, 0xC8, 0x00, 0xC9}, 200, std::nullopt, std::nullopt},
        {"balance not referred to the left", {0x01, 0x00, 0xC8, 0x00, 0x64}, 200, std::nullopt, std::nullopt},
        {"balance flag but 4 bytes: crank ignored too", {0x21, 0x00, 0xC8, 0x00}, 200, std::nullopt, std::nullopt},
        {"crank data", {0x20, 0x00, 0xC8, 0x00, 0x10, 0x00, 0x00, 0x04}, 200, std::nullopt, CrankData {16, 1024}},
        {"crank after balance, torque and wheel",
         {0x37, 0x00, 0xC8, 0x00, 0x64, 0xAA, 0xBB, 1, 2, 3, 4, 5, 6, 0x10, 0x00, 0x00, 0x04},
         200,
         100,
         CrankData {16, 1024}},
        {"crank cut short", {0x20, 0x00, 0xC8, 0x00, 0x10, 0x00, 0x00}, 200, std::nullopt, std::nullopt},
        {"negative power", {0x00, 0x00, 0x38, 0xFF}, -200, std::nullopt, std::nullopt},
        {"too short", {0x20, 0x00, 0xC8}, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const Power power = BluetoothMeasurements::cyclingPower(c.bytes);
        // Power and balance are the two fields set, so the comparison also demands that cadence,
        // speed and heart rate stay empty. Crank data is handed back raw beside the reading, not
        // turned into a cadence.
        SensorReading expected;
        expected.powerWatts = c.watts;
        expected.leftBalanceHalfPercent = c.balance;
        EXPECT_EQ(power.reading, expected) << c.name;
        EXPECT_EQ(power.crank, c.crank) << c.name;
    }
}

TEST(BluetoothMeasurements, CscCrank)
{
    struct Case {
        const char* name;
        Data bytes;
        std::optional<CrankData> crank;
    };
    // With wheel data present the crank data starts at index 7 and ends at 11, so the row with 10
    // bytes is one short and gives nothing. 0x00 0x08 is 2048 with the low byte first.
    const Case cases[] = {
        {"after wheel data", {0x03, 1, 2, 3, 4, 5, 6, 0x05, 0x00, 0x00, 0x08}, CrankData {5, 2048}},
        {"crank only", {0x02, 0x05, 0x00, 0x00, 0x08}, CrankData {5, 2048}},
        {"wheel only", {0x01, 1, 2, 3, 4, 5, 6}, std::nullopt},
        {"crank cut short", {0x03, 1, 2, 3, 4, 5, 6, 0x05, 0x00, 0x00}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BluetoothMeasurements::cscCrank(c.bytes), c.crank) << c.name;
}

} // namespace
} // namespace tarvik
