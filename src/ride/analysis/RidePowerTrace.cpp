/*
 * Turns raw readings into the smooth line of a chart. Records are split into runs, each run has
 * its short dips bridged, and the result is averaged. The maximum is taken separately from the raw
 * records, so smoothing does not lower it.
 */
#include "ride/analysis/RidePowerTrace.h"

#include "ride/analysis/RideTraceSampling.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tarvik {

namespace {

// Each point becomes the mean of the run's points within 2.5 s of it, both ends included: one
// pass with a running sum between a leading and a trailing index.
std::vector<RidePowerTrace::Point> centredMean(const std::vector<RidePowerTrace::Point>& run)
{
    if (run.size() < 3)
        return run;
    std::vector<RidePowerTrace::Point> smoothed;
    smoothed.reserve(run.size());
    std::size_t low = 0;
    std::size_t high = 0; // one past the window
    double sum = 0;
    for (const auto& point : run) {
        // Both indexes only move forward, which needs times in ascending order. The trailing one
        // stops at the current point at the latest, so the window is never empty and the division
        // is defined.
        while (high < run.size() && run[high].elapsed <= point.elapsed + 2.5)
            sum += run[high++].watts;
        while (run[low].elapsed < point.elapsed - 2.5)
            sum -= run[low++].watts;
        smoothed.push_back({point.elapsed, static_cast<int>(std::lround(sum / double(high - low)))});
    }
    return smoothed;
}

} // namespace

RidePowerTrace::RidePowerTrace(std::span<const RideRecord> records, RideRunTiming timing)
{
    const auto built = recordedRuns(
        records, [](const TrainerSample& sample) -> std::optional<int> {
            // A negative reading is treated like a missing one and breaks the run, while 0 W is
            // kept as a real value.
            if (sample.powerWatts && *sample.powerWatts >= 0)
                return sample.powerWatts;
            return std::nullopt;
        },
        timing);
    runs.reserve(built.size());
    for (const auto& run : built) {
        std::vector<Point> points;
        points.reserve(run.size());
        for (const auto& p : run)
            points.push_back({p.elapsed, p.value});
        // Bridging must come before the mean, or a dip would drag its neighbours down. For 200,
        // 50, 60, 210 at one-second steps the first mean is 203, against 103 unbridged.
        runs.push_back(centredMean(bridgingDips(points)));
    }
    std::optional<int> highest;
    for (const auto& record : records) {
        if (record.sample.powerWatts)
            highest = std::max(highest.value_or(*record.sample.powerWatts), *record.sample.powerWatts);
    }
    maximumWatts = std::max(highest.value_or(0), 0);
}

std::vector<RidePowerTrace::Point> RidePowerTrace::bridgingDips(const std::vector<Point>& run)
{
    // A dip needs a point before it, a low point and a recovery.
    if (run.size() < 3)
        return run;
    std::vector<double> watts;
    watts.reserve(run.size());
    for (const auto& p : run)
        watts.push_back(p.watts);
    const std::size_t count = run.size();
    std::size_t k = 1;
    while (k < count) {
        const double prev = watts[k - 1];
        if (!(prev >= 50 && watts[k] < prev * 0.5)) {
            ++k;
            continue;
        }
        // Every low point is held against the reading before the dip, not against its own
        // neighbour. Recovery means getting back to at least half of that reading.
        std::size_t l = k;
        while (l + 1 < count && watts[l + 1] < prev * 0.5)
            ++l;
        // Without a recovery there is nothing to draw a line to, so the tail keeps its readings.
        if (l + 1 >= count)
            break;
        const double recovery = watts[l + 1];
        const double t0 = run[k - 1].elapsed;
        const double span = run[l + 1].elapsed - t0;
        if (span <= 6) {
            // For 200, 50, 60, 210 the span is 3 s and the line rises by 10 W: 203.3 and 206.7,
            // rounded at the end to 203 and 207.
            for (std::size_t m = k; m <= l; ++m)
                watts[m] = prev + (recovery - prev) * ((run[m].elapsed - t0) / span);
        }
        // Continues with the recovery point as the new reference, whether or not the dip was
        // bridged.
        k = l + 2;
    }
    std::vector<Point> bridged;
    bridged.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        bridged.push_back({run[i].elapsed, static_cast<int>(std::lround(watts[i]))});
    return bridged;
}

} // namespace tarvik
