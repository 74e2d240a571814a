/*
 * Keeps a ride's sums up to date as its record list grows. consume() takes each record beyond the
 * last count once, feeding the metric sums, the joules and the normalized power.
 */
#include "ride/recording/RideTotals.h"

#include <cmath>

namespace tarvik {

void RideTotals::Sum::add(double value)
{
    total += value;
    ++count;
    minimum = std::min(minimum, value);
    maximum = std::max(maximum, value);
}

// No values give no statistics, which also keeps the infinite starting minimum and maximum away
// from the conversion to int.
std::optional<RideMetricStats> RideTotals::Sum::stats() const
{
    if (count == 0)
        return std::nullopt;
    return RideMetricStats {static_cast<int>(std::round(total / count)), static_cast<int>(std::round(minimum)),
                            static_cast<int>(std::round(maximum))};
}

void RideTotals::consume(const std::vector<RideRecord>& records)
{
    auto n = static_cast<int>(records.size());
    // Just the length is compared: a list as long or longer is taken as the earlier one continued.
    if (n < seconds) {
        *this = RideTotals {};
        if (n == 0)
            return;
    }
    for (int i = seconds; i < n; ++i) {
        const auto& sample = records[static_cast<std::size_t>(i)].sample;
        if (sample.powerWatts && *sample.powerWatts >= 0)
            power.add(*sample.powerWatts);
        if (sample.heartRateBPM && *sample.heartRateBPM >= 0)
            heartRate.add(*sample.heartRateBPM);
        if (sample.cadenceRPM && std::isfinite(*sample.cadenceRPM) && *sample.cadenceRPM >= 0)
            cadence.add(*sample.cadenceRPM);
        if (sample.powerWatts)
            joules += *sample.powerWatts;
        // The power that falls out of the window as second i enters it: record 0 when i equals the
        // window, nothing before that.
        const auto leaving = i >= static_cast<int>(NormalizedPower::window)
                                 ? records[static_cast<std::size_t>(i) - NormalizedPower::window].sample.powerWatts
                                 : std::nullopt;
        np.step(sample.powerWatts, leaving);
    }
    seconds = n;
}

} // namespace tarvik
