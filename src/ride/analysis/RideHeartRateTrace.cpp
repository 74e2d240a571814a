/*
 * Builds the heart-rate line from the records and works out the vertical range to draw it in. The
 * constructor collects the runs and their extremes, from which the display range follows; scale()
 * then uses that range, or the zones if they have bounds.
 */
#include "ride/analysis/RideHeartRateTrace.h"

#include "ride/analysis/RideTraceSampling.h"
#include "training/TrainingZoneSet.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace tarvik {

namespace {

std::optional<int> lowestBPM(const std::vector<std::vector<RideHeartRateTrace::Point>>& runs)
{
    std::optional<int> low;
    for (const auto& run : runs)
        for (const auto& p : run)
            low = std::min(low.value_or(p.bpm), p.bpm);
    return low;
}

} // namespace

RideHeartRateTrace::RideHeartRateTrace(std::span<const RideRecord> records, RideRunTiming timing)
{
    const auto built = recordedRuns(
        records, [](const TrainerSample& s) -> std::optional<int> {
            // A reading of 0 counts as missing and so breaks the run.
            if (s.heartRateBPM && *s.heartRateBPM > 0)
                return s.heartRateBPM;
            return std::nullopt;
        },
        timing);
    std::optional<int> high;
    runs.reserve(built.size());
    for (const auto& run : built) {
        std::vector<Point> points;
        points.reserve(run.size());
        for (const auto& p : run) {
            points.push_back({p.elapsed, p.value});
            high = std::max(high.value_or(p.value), p.value);
        }
        runs.push_back(std::move(points));
    }
    std::tie(lowerBPM, upperBPM) = displayRange(lowestBPM(runs), high);
}

std::pair<int, int> RideHeartRateTrace::displayRange(std::optional<int> lowest, std::optional<int> highest)
{
    // Readings from 95 to 172 give 90 - 10 = 80 below and 180 + 10 = 190 above. Without readings
    // the result is 50 to 160, the same as the member defaults.
    const int lo = lowest.value_or(60) / 10 * 10;
    const int lower = std::max(lo - 10, 0);
    const int top = highest.value_or(150);
    const int hi = (top + 9) / 10 * 10 + 10;
    // Keeps at least 30 bpm of height: a flat 100 gives 90 to 120, not 110.
    return {lower, std::max(hi, lower + 30)};
}

std::pair<double, double> RideHeartRateTrace::scale(const std::optional<TrainingZoneSet>& zones) const
{
    return scale(zones, lowestBPM(runs), {lowerBPM, upperBPM});
}

std::pair<double, double> RideHeartRateTrace::scale(const std::optional<TrainingZoneSet>& zones,
                                                    std::optional<int> lowest, std::pair<int, int> range)
{
    const auto [lowerBPM, upperBPM] = range;
    if (!zones || zones->upperBounds.empty())
        return {double(lowerBPM), double(std::max(upperBPM, lowerBPM + 30))};
    // Without a reference, the last bound is taken as 90 % of the maximum: 170 gives 189.
    const double top = zones->reference ? double(*zones->reference) : std::round(zones->upperBounds.back() / 0.9);
    const double first = zones->upperBounds.front();
    // With a first bound of 120 the low end is 96, or lower if a reading is.
    const double low = std::min(first * 0.8, double(lowest.value_or(static_cast<int>(first))));
    return {low, std::max(low + 30, top)};
}

} // namespace tarvik
