#pragma once

// The ride recorder's tests' folder: a folder of the test's own, records as a ride makes them, and
// ride files of any version written byte by byte.

#include "ride/recording/RideRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tarvik::testing_support {

// What a new file holds before its first row: the header and the two facts slots.
constexpr std::uintmax_t newFileHead = 16 + 2 * 4096;

class RideRecorderFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(::testing::TempDir()) / ("recorder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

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

    static std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void writeBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A file of the given version with `rows` rows made by the encoder.
    std::filesystem::path fileOfVersion(int version, int rows, std::int64_t startMs = 1'700'000'000'000)
    {
        std::filesystem::create_directories(folder);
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

    std::filesystem::path folder;
};

} // namespace tarvik::testing_support
