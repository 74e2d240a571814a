/*
 * Reduces one range of ride records to its means, maxima, energy, normalized power and decoupling.
 * The constructor clamps the bounds, collects the plain figures in one pass over the slice, then
 * derives normalized power from the same slice. Decoupling comes last because it takes the
 * normalized and average power as inputs. It splits the slice in two and compares the efficiency
 * of the halves.
 */
#include "ride/analysis/RideRangeStats.h"

#include "training/NormalizedPower.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Sums and counts are kept per quantity, so a second with power but no heart rate moves only the
// power mean.
struct Means {
    long long watts = 0;
    long long wattCount = 0;
    long long beats = 0;
    long long beatCount = 0;

    std::optional<double> power() const
    {
        return wattCount > 0 ? std::optional<double>(static_cast<double>(watts) / static_cast<double>(wattCount)) : std::nullopt;
    }
    std::optional<double> heartRate() const
    {
        return beatCount > 0 ? std::optional<double>(static_cast<double>(beats) / static_cast<double>(beatCount)) : std::nullopt;
    }
};

Means meansOf(std::span<const RideRecord> slice)
{
    Means m;
    for (const auto& r : slice) {
        if (r.sample.powerWatts) {
            m.watts += *r.sample.powerWatts;
            ++m.wattCount;
        }
        if (r.sample.heartRateBPM) {
            m.beats += *r.sample.heartRateBPM;
            ++m.beatCount;
        }
    }
    return m;
}

// Absent power is handed on as an empty optional, which keeps a gap distinct from 0 W.
std::optional<double> normalizedPower(std::span<const RideRecord> slice)
{
    return NormalizedPower::of(slice, [](const RideRecord& r) { return r.sample.powerWatts; }).watts();
}

} // namespace

RideRangeStats::RideRangeStats(const std::vector<RideRecord>& records, int start, int end)
{
    const auto n = static_cast<long long>(records.size());
    // Both bounds end up in [0, n], so the pointer offset below stays inside the records. A
    // reversed range gives a negative difference that becomes 0: 10 records with start 8 and end 4
    // yield -4, hence no seconds.
    const long long lo = std::clamp<long long>(start, 0, n);
    const long long hi = std::clamp<long long>(end, 0, n);
    seconds = static_cast<int>(std::max(0LL, hi - lo));
    // Returning here leaves each optional empty, so an empty range equals a default-constructed
    // object.
    if (seconds == 0)
        return;
    const std::span<const RideRecord> slice(records.data() + lo, static_cast<std::size_t>(seconds));

    long long watts = 0;
    long long wattCount = 0;
    long long beats = 0;
    long long beatCount = 0;
    double cadence = 0;
    long long cadenceCount = 0;
    for (const auto& r : slice) {
        const auto& s = r.sample;
        if (s.powerWatts) {
            watts += *s.powerWatts;
            ++wattCount;
            // value_or seeds the maximum with the first present value, so no artificial 0 enters
            // it.
            maxPowerWatts = std::max(maxPowerWatts.value_or(*s.powerWatts), *s.powerWatts);
        }
        if (s.heartRateBPM) {
            beats += *s.heartRateBPM;
            ++beatCount;
            maxHeartRateBPM = std::max(maxHeartRateBPM.value_or(*s.heartRateBPM), *s.heartRateBPM);
        }
        // NaN fails the comparison; the finite check stops an infinite cadence from spoiling the
        // mean.
        if (s.cadenceRPM && *s.cadenceRPM >= 1 && std::isfinite(*s.cadenceRPM)) {
            cadence += *s.cadenceRPM;
            ++cadenceCount;
        }
    }
    if (wattCount > 0) {
        averagePowerWatts = static_cast<double>(watts) / static_cast<double>(wattCount);
        // One record is one second, so the watt sum is in joules: 5 s at 200 W are 1000 J or 1 kJ.
        energyKilojoules = static_cast<double>(watts) / 1000.0;
    }
    if (beatCount > 0)
        averageHeartRateBPM = static_cast<double>(beats) / static_cast<double>(beatCount);
    if (cadenceCount > 0)
        averageCadenceRPM = cadence / static_cast<double>(cadenceCount);
    normalizedPowerWatts = normalizedPower(slice);
    decoupling = decouplingWith(slice, normalizedPowerWatts, averagePowerWatts);
}

std::optional<double> RideRangeStats::efficiency(std::span<const RideRecord> slice)
{
    const Means m = meansOf(slice);
    const auto power = m.power();
    const auto heart = m.heartRate();
    if (!power || !heart || !(*heart > 0))
        return std::nullopt;
    return *power / *heart;
}

std::optional<double> RideRangeStats::decouplingWith(std::span<const RideRecord> slice, std::optional<double> np,
                                                     std::optional<double> average)
{
    const std::size_t n = slice.size();
    if (n < 120 || !np)
        return std::nullopt;
    if (!average || !(*average > 0) || *np / *average > 1.05)
        return std::nullopt;
    // With an odd count the second half gets the extra second: 121 records split into 60 and 61.
    const std::size_t mid = n / 2;
    const auto first = efficiency(slice.subspan(0, mid));
    const auto second = efficiency(slice.subspan(mid));
    if (!first || !(*first > 0) || !second)
        return std::nullopt;
    // Positive when the second half gives fewer watts per beat: 200 W at 140 bpm, then at 147 bpm,
    // is about 4.8 %.
    return (*first - *second) / *first * 100.0;
}

} // namespace tarvik
