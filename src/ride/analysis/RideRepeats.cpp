/*
 * Condenses the work steps of a ride into a target, a heart rate and a duration, decides whether
 * two such figures describe the same work, and measures how the heart rate falls over a series of
 * repeats. The pace relies on the repeats being ordered oldest first.
 */
#include "ride/analysis/RideRepeats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace tarvik {

bool RideWorkFigures::repeats(const RideWorkFigures& other) const
{
    // Multiplying by 10 keeps the 10 % test in integers: 600 s against 660 s gives 600 <= 660 and
    // passes, against 667 s it gives 670 > 667 and fails. Heart rate plays no part.
    return std::abs(static_cast<long long>(other.target) - target) <= 2 && 10LL * std::abs(static_cast<long long>(other.seconds) - seconds) <= std::max(other.seconds, seconds);
}

std::optional<RideWorkFigures> RideRepeats::workHeartRate(const RideAnalysis& analysis)
{
    std::map<int, int> counts;
    for (const auto& step : analysis.steps)
        if (step.kind == RideStep::Kind::work && step.targetFromWatts)
            ++counts[*step.targetFromWatts];
    if (counts.empty())
        return std::nullopt;
    // The most frequent target; among equals the lowest.
    int target = counts.begin()->first;
    int most = 0;
    // The map runs in ascending target order, so the strict comparison keeps the lowest target on
    // a tie.
    for (const auto& [t, n] : counts)
        if (n > most) {
            most = n;
            target = t;
        }
    long long seconds = 0;
    double weighted = 0;
    for (const auto& step : analysis.steps) {
        // Only exact targets were counted above, but steps within 2 W of the winner also
        // contribute their heart rate and seconds here.
        if (step.kind != RideStep::Kind::work || !step.targetFromWatts || !step.averageHeartRateBPM || std::abs(static_cast<long long>(*step.targetFromWatts) - target) > 2)
            continue;
        const long long length = step.end - step.start;
        seconds += length;
        weighted += static_cast<double>(*step.averageHeartRateBPM) * static_cast<double>(length);
    }
    // Also keeps the division below from a zero total.
    if (seconds <= 0)
        return std::nullopt;
    return RideWorkFigures {target, static_cast<int>(std::round(weighted / static_cast<double>(seconds))),
                            static_cast<int>(seconds)};
}

std::optional<RideRepeats::Pace> RideRepeats::pace() const
{
    const std::size_t n = repeats.size();
    if (n < 3)
        return std::nullopt;
    const int last = repeats[n - 2].heartRateBPM - repeats[n - 1].heartRateBPM;
    // The n - 1 repeats before the last span n - 2 falls; the check for 3 repeats keeps this
    // divisor at least 1.
    const double before = static_cast<double>(repeats[0].heartRateBPM - repeats[n - 2].heartRateBPM) / static_cast<double>(n - 2);
    return Pace {last, before};
}

} // namespace tarvik
