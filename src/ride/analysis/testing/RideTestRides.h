#pragma once

#include "ride/engine/RideRecord.h"
#include "ride/recording/RideRecorder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <optional>
#include <vector>

namespace tarvik::test_rides {

// Builders of recorded rides for the analysis tests and benchmarks: record i is second i.

struct Second {
    std::optional<int> watts = std::nullopt;
    std::optional<int> bpm = std::nullopt;
    std::optional<double> cadence = std::nullopt;
    std::optional<int> target = std::nullopt;
};

inline RideRecord record(int second, const Second& s)
{
    RideRecord r;
    r.timestamp = Date(1000000.0 + second);
    r.elapsed = second;
    r.targetWatts = s.target;
    r.sample.powerWatts = s.watts;
    r.sample.heartRateBPM = s.bpm;
    r.sample.cadenceRPM = s.cadence;
    return r;
}

// Appends `seconds` records of the same reading.
inline void hold(std::vector<RideRecord>& ride, int seconds, const Second& s)
{
    for (int i = 0; i < seconds; ++i)
        ride.push_back(record(static_cast<int>(ride.size()), s));
}

inline std::vector<RideRecord> ride(const std::vector<std::pair<int, Second>>& parts)
{
    std::vector<RideRecord> out;
    for (const auto& [seconds, s] : parts)
        hold(out, seconds, s);
    return out;
}

inline std::vector<RideRecord> powers(const std::vector<std::optional<int>>& watts)
{
    std::vector<RideRecord> out;
    for (const auto& w : watts)
        out.push_back(record(static_cast<int>(out.size()), {.watts = w}));
    return out;
}

// Writes a ride file of the current version at once (the recorder itself syncs every row, which
// would make a history of hundreds of rides slow to set up).
inline std::filesystem::path writeRideFile(const std::filesystem::path& folder, const std::string& id,
                                           std::int64_t startMilliseconds, const std::vector<RideRecord>& records,
                                           const std::optional<RideFileFacts>& facts = std::nullopt)
{
    const auto url = folder / ("ride_" + id + ".dat");
    std::ofstream out(url, std::ios::binary | std::ios::trunc);
    const auto head = RideRecorder::head(startMilliseconds, facts);
    out.write(reinterpret_cast<const char*>(head.data()), static_cast<std::streamsize>(head.size()));
    for (const auto& r : records) {
        const auto row = RideRecorder::encodeRow(r, RideRecorder::currentVersion);
        out.write(reinterpret_cast<const char*>(row.data()), static_cast<std::streamsize>(row.size()));
    }
    return url;
}

} // namespace tarvik::test_rides
