/*
 * Checks the table-driven checksum against a bit-by-bit reference, known values, split input and a
 * real FIT file.
 */
#include "training/FitCrc.h"
#include "testing/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// The CRC as the protocol defines it, one bit at a time.
std::uint16_t bitwiseCrc(const std::vector<std::uint8_t>& bytes)
{
    std::uint16_t crc = 0;
    for (const std::uint8_t b : bytes) {
        crc ^= b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

TEST(FitCrcTest, KnownValues)
{
    EXPECT_EQ(fitCRC({}), 0x0000);
    // The CRC-16/ARC check value: same polynomial, start value and no final inversion.
    EXPECT_EQ(fitCRC(bytesOf("123456789")), 0xBB3D);
}

TEST(FitCrcTest, TableMatchesBitwiseDefinitionForEveryByteAndStartValue)
{
    for (int first = 0; first < 256; ++first) {
        // Steps of 17 give the 16 bytes with equal nibbles, 0x00, 0x11 up to 0xFF, so each table
        // index occurs in both halves of the second byte.
        for (int second = 0; second < 256; second += 17) {
            const std::vector<std::uint8_t> bytes {static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second), 0xA5};
            ASSERT_EQ(fitCRC(bytes), bitwiseCrc(bytes)) << first << " " << second;
        }
    }
}

TEST(FitCrcTest, IncrementalEqualsOneShot)
{
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 1000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    FitCrc crc;
    // The input is split into a span, 67 single bytes and another span, so the state must carry
    // over between both overloads.
    crc.update(std::span(bytes).first(333));
    for (std::size_t i = 333; i < 400; ++i) crc.update(bytes[i]);
    crc.update(std::span(bytes).subspan(400));
    EXPECT_EQ(crc.value(), fitCRC(bytes));
}

TEST(FitCrcTest, FileWrittenByTheSdkChecksToZeroOverItsTrailingCrc)
{
    std::ifstream in(tarvik::testing::testDataDir() + "/fit/zones-and-watts.fit", std::ios::binary);
    const std::vector<std::uint8_t> file {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened reads as empty and stops here, before `size() - 2` could
    // wrap around.
    ASSERT_GT(file.size(), 16u);
    const auto body = std::span(file).first(file.size() - 2);
    // The checksum is stored low byte first. Feeding it back in that order cancels the state,
    // hence the zero below.
    EXPECT_EQ(fitCRC(body), file[file.size() - 2] | (file[file.size() - 1] << 8));
    EXPECT_EQ(fitCRC(file), 0);
}

} // namespace
} // namespace tarvik
