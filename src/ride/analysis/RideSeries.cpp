/*
 * Turns per-second records into the series, curves, windows and runs that the ride analyses build
 * on. The power curve goes through a prefix array: wattPrefix sums the watts once, bestSum reads
 * the highest window sum from it by subtraction, and curveFromPrefix repeats that for each
 * duration that fits. Smoothing uses the same idea with a second array that counts present values.
 * The functions share no state and leave their inputs unchanged, so they can be called in any
 * order.
 */
#include "ride/analysis/RideSeries.h"

#include "training/TrainingZoneSet.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<double> RideSeries::wattPrefix(const std::vector<RideRecord>& records)
{
    // The extra leading 0 lets a window starting at s with d seconds be read as prefix[s + d] -
    // prefix[s], even for s = 0.
    std::vector<double> prefix(records.size() + 1, 0.0);
    for (std::size_t i = 0; i < records.size(); ++i)
        prefix[i + 1] = prefix[i] + records[i].sample.powerWatts.value_or(0);
    return prefix;
}

double RideSeries::bestSum(const std::vector<double>& prefix, std::size_t seconds)
{
    // Must come before the subtraction below, which is unsigned and would wrap for a window longer
    // than the ride.
    if (seconds == 0 || prefix.size() < seconds + 1)
        return 0;
    // Ten records give 11 prefix entries, so a 3 s window has 11 - 3 = 8 starts, 0 to 7.
    const std::size_t windows = prefix.size() - seconds; // window starts 0 ... windows - 1
    const double* low = prefix.data();
    const double* high = prefix.data() + seconds;
    // Four independent maxima keep the pass free of one long dependency chain.
    double best[4] = {high[0] - low[0], high[0] - low[0], high[0] - low[0], high[0] - low[0]};
    std::size_t i = 0;
    for (; i + 4 <= windows; i += 4)
        for (std::size_t k = 0; k < 4; ++k)
            best[k] = std::max(best[k], high[i + k] - low[i + k]);
    // Up to three windows remain after the blocks of four; they go into the first maximum.
    for (; i < windows; ++i)
        best[0] = std::max(best[0], high[i] - low[i]);
    return std::max(std::max(best[0], best[1]), std::max(best[2], best[3]));
}

std::vector<RideCurvePoint> RideSeries::curveFromPrefix(const std::vector<double>& prefix)
{
    std::vector<RideCurvePoint> curve;
    // An empty array needs its own case, as size() - 1 would wrap to a huge count.
    const std::size_t n = prefix.empty() ? 0 : prefix.size() - 1;
    for (int d : curveDurations) {
        // Stopping at the first duration that does not fit relies on curveDurations being
        // ascending. A ride of 100 s ends with the 90 s point.
        if (static_cast<std::size_t>(d) > n)
            break;
        curve.push_back({d, bestSum(prefix, static_cast<std::size_t>(d)) / d});
    }
    // Each point stays the best window of its own duration, the figure the peak efforts show: a
    // longer window may hold one more surge than any shorter one and then reads higher, and
    // lifting the shorter points to it would show efforts the rider never rode.
    return curve;
}

std::vector<std::optional<double>> RideSeries::power(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> out;
    out.reserve(records.size());
    for (const auto& r : records)
        out.push_back(r.sample.powerWatts ? std::optional<double>(*r.sample.powerWatts) : std::nullopt);
    return out;
}

std::vector<std::optional<double>> RideSeries::heartRate(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> out;
    out.reserve(records.size());
    for (const auto& r : records)
        out.push_back(r.sample.heartRateBPM ? std::optional<double>(*r.sample.heartRateBPM) : std::nullopt);
    return out;
}

std::vector<std::optional<double>> RideSeries::cadence(const std::vector<RideRecord>& records)
{
    std::vector<std::optional<double>> out;
    out.reserve(records.size());
    for (const auto& r : records) {
        const auto& c = r.sample.cadenceRPM;
        // NaN fails the comparison and drops out with the coasting seconds.
        out.push_back(c && *c >= 1 && std::isfinite(*c) ? c : std::nullopt);
    }
    return out;
}

std::vector<std::optional<double>> RideSeries::smoothed(const std::vector<std::optional<double>>& series, int window)
{
    const auto n = static_cast<long long>(series.size());
    if (window < 2 || n == 0)
        return series;
    // Running sums and counts make each mean two subtractions and a division, whatever the window
    // length.
    std::vector<double> sum(series.size() + 1, 0.0);
    std::vector<long long> count(series.size() + 1, 0);
    for (long long i = 0; i < n; ++i) {
        sum[i + 1] = sum[i] + series[i].value_or(0.0);
        count[i + 1] = count[i] + (series[i] ? 1 : 0);
    }
    const long long half = window / 2;
    std::vector<std::optional<double>> out(series.size());
    for (long long k = 0; k < n; ++k) {
        if (!series[k])
            continue;
        const long long lo = std::max(0LL, k - half);
        // The end is derived from the window, not from half, so odd and even windows both cover
        // exactly `window` seconds away from the ends. Window 5 at k = 10 covers [8, 13); at k = 0
        // it is cut to [0, 3).
        const long long hi = std::min(n, k - half + window);
        // The window contains k itself, which is present here, so the count is at least 1.
        out[k] = (sum[hi] - sum[lo]) / static_cast<double>(count[hi] - count[lo]);
    }
    return out;
}

std::optional<std::pair<double, double>> RideSeries::span(std::vector<double> values, double tail)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    // A tail outside [0, 0.5) would cross the ends; keep the cut inside the list.
    const double fraction = std::isfinite(tail) ? std::clamp(tail, 0.0, 0.4999) : 0.0;
    auto i = static_cast<std::size_t>(fraction * static_cast<double>(values.size()));
    // Keeps the low index from passing the high one. Four values with a tail of 0.7 use the
    // fraction 0.4999, giving index 1 and the middle pair; a single value is returned as both
    // ends.
    i = std::min(i, (values.size() - 1) / 2);
    return std::pair {values[i], values[values.size() - 1 - i]};
}

std::vector<RideScatterPoint> RideSeries::scatter(const std::vector<RideRecord>& records, int step)
{
    std::vector<RideScatterPoint> out;
    if (step < 1)
        return out;
    const std::size_t width = static_cast<std::size_t>(step);
    // A short rest at the end is dropped: 13 records with step 5 give windows at 0 and 5 only.
    for (std::size_t f = 0; f + width <= records.size(); f += width) {
        long long watts = 0;
        long long wattCount = 0;
        long long beats = 0;
        long long beatCount = 0;
        for (std::size_t i = f; i < f + width; ++i) {
            const auto& s = records[i].sample;
            if (s.powerWatts) {
                watts += *s.powerWatts;
                ++wattCount;
            }
            if (s.heartRateBPM) {
                beats += *s.heartRateBPM;
                ++beatCount;
            }
        }
        if (wattCount == 0 || beatCount == 0)
            continue;
        out.push_back({static_cast<int>(f), static_cast<double>(watts) / static_cast<double>(wattCount),
                       static_cast<double>(beats) / static_cast<double>(beatCount)});
    }
    return out;
}

std::vector<RideSecondRange> RideSeries::zoneRuns(const std::vector<RideRecord>& records, const TrainingZoneSet& zones,
                                                  int zone, bool heartRate)
{
    const auto& bounds = zones.upperBounds;
    // The first bound that is not exceeded decides, so the bounds must be ascending. With bounds
    // 100 and 200, 200 W falls in zone 1 and 201 W in zone 2, the one above the last bound.
    const auto zoneOf = [&](int v) {
        for (std::size_t j = 0; j < bounds.size(); ++j)
            if (v < bounds[j] + 0.5)
                return static_cast<int>(j);
        return static_cast<int>(bounds.size());
    };
    std::vector<RideSecondRange> runs;
    std::optional<int> open;
    const int n = static_cast<int>(records.size());
    // The extra pass at i == n counts as outside the zone and closes a run that lasts to the end
    // of the ride.
    for (int i = 0; i <= n; ++i) {
        bool inZone = false;
        if (i < n) {
            const auto& s = records[i].sample;
            const auto& value = heartRate ? s.heartRateBPM : s.powerWatts;
            inZone = value && zoneOf(*value) == zone;
        }
        if (inZone && !open)
            open = i;
        if (!inZone && open) {
            // Ends are exclusive, so the difference is the number of seconds between the runs. A
            // run ending at 5 merges with one opening at 15, but not with one opening at 16.
            // Missing readings are bridged like values from other zones.
            if (!runs.empty() && *open - runs.back().end <= 10)
                runs.back().end = i;
            else
                runs.push_back({*open, i});
            open.reset();
        }
    }
    return runs;
}

RideBestWindow RideSeries::bestWindow(const std::vector<int>& watts, int seconds)
{
    if (seconds <= 0 || watts.size() < static_cast<std::size_t>(seconds))
        return {0, 0};
    const auto d = static_cast<std::size_t>(seconds);
    long long sum = 0;
    for (std::size_t i = 0; i < d; ++i)
        sum += watts[i];
    long long best = sum;
    std::size_t bestStart = 0;
    for (std::size_t i = d; i < watts.size(); ++i) {
        // Moves the window one second on by adding the entering value and removing the leaving
        // one, so the pass takes linear time.
        sum += watts[i] - watts[i - d];
        // The strict comparison keeps the earliest of equal windows: {1, 5, 9, 5, 9} with 2 s has
        // the sums 6, 14, 14, 14 and returns start 1 with 7 W.
        if (sum > best) {
            best = sum;
            bestStart = i - d + 1;
        }
    }
    return {static_cast<int>(bestStart), static_cast<double>(best) / seconds};
}

std::vector<RideCurvePoint> RideSeries::powerCurve(const std::vector<RideRecord>& records)
{
    // Checked before the prefix is built, because absent power counts as 0 there and a ride
    // without a power meter would get a curve of 0 W points.
    if (std::none_of(records.begin(), records.end(), [](const RideRecord& r) { return r.sample.powerWatts.has_value(); }))
        return {};
    return curveFromPrefix(wattPrefix(records));
}

} // namespace tarvik
