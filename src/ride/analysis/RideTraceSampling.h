#pragma once

#include "devices/TrainerSample.h"
#include "ride/engine/RideRecord.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace tarvik {

struct Workout;

// The shared steps of ride charts: runs of readings, bucketing of chart points and sampling of
// recorded targets into slices. Pure functions; records are expected in ascending `elapsed`.

struct RideRunPoint {
    double elapsed = 0;
    int value = 0;
    bool operator==(const RideRunPoint&) const = default;
};
using RideRun = std::vector<RideRunPoint>;

struct RideChartPoint {
    double elapsed = 0;
    double value = 0;
    bool operator==(const RideChartPoint&) const = default;
};

// Where a chart places each record: at its recorded `elapsed`, or at its place in the ride counted
// from 1, one second a record, so pauses and clock jumps leave no hole in time.
enum class RideRunTiming { recorded,
                           counted };

// Runs of valid readings (a record whose time is not finite is skipped): a run breaks at a missing
// or invalid reading, at a gap of more than 1.5 s and where time goes backwards; readings sharing
// one `elapsed` are averaged into one point.
std::vector<RideRun> recordedRuns(std::span<const RideRecord> records,
                                  const std::function<std::optional<int>(const TrainerSample&)>& value,
                                  RideRunTiming timing = RideRunTiming::recorded);

// Consecutive points in the same `width`-second bucket become one point at their mean time and
// value; the first and last points keep the input's first and last times. Widths of 0 or less
// and fewer than 3 points give the input unchanged.
std::vector<RideChartPoint> chartBuckets(const std::vector<RideChartPoint>& points, double width);

// One target per slice: the target of the record nearest to the slice centre when it lies within
// 3 s of it. Empty without records, with a last `elapsed` of 0 or less, or with no slice.
std::vector<std::optional<double>> recordedTargets(const std::vector<RideRecord>& records, int slices);
// The same over any rows with an `elapsed` and a `targetWatts`, for charts that keep only those.
template<class Row>
std::vector<std::optional<double>> recordedTargetsOf(const std::vector<Row>& records, int slices)
{
    if (records.empty() || !(records.back().elapsed > 0) || slices < 1)
        return {};
    const double length = records.back().elapsed;
    std::vector<std::optional<double>> targets;
    targets.reserve(static_cast<std::size_t>(slices));
    for (int i = 0; i < slices; ++i) {
        const double centre = length * ((i + 0.5) / slices);
        auto found = std::lower_bound(records.begin(), records.end(), centre,
                                      [](const Row& r, double g) { return r.elapsed < g; });
        if (found == records.end())
            found = std::prev(records.end());
        if (found != records.begin()) {
            const auto before = std::prev(found);
            if (std::abs(centre - before->elapsed) <= std::abs(found->elapsed - centre))
                found = before;
        }
        if (std::abs(found->elapsed - centre) <= 3 && found->targetWatts)
            targets.emplace_back(double(*found->targetWatts));
        else
            targets.emplace_back(std::nullopt);
    }
    return targets;
}

// One planned target per slice of a workout ridden at an FTP over `duration` seconds, in watts,
// not rounded; none in free riding and past the last segment. Empty for an FTP below 1, a
// duration that is not above 0, or no slice.
std::vector<std::optional<double>> plannedTargets(const Workout& workout, int ftp, double duration, int slices);

} // namespace tarvik
