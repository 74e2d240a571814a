/*
 * Compares, for each work step that qualifies, the highest heart rate around its end with the mean
 * about a minute later. Steps without enough ride or readings are skipped, so the result can be
 * shorter than the list of intervals.
 */
#include "ride/analysis/RideHeartRateRecovery.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

std::vector<RideHeartRateRecovery> RideHeartRateRecovery::after(const std::vector<RideStep>& steps,
                                                                const std::vector<RideRecord>& records)
{
    std::vector<const RideStep*> work;
    for (const auto& step : steps)
        if (step.kind == RideStep::Kind::work)
            work.push_back(&step);
    std::vector<RideHeartRateRecovery> out;
    const auto n = static_cast<long long>(records.size());
    for (std::size_t i = 0; i < work.size(); ++i) {
        const long long s = work[i]->start;
        const long long e = work[i]->end;
        if (i + 1 < work.size() && work[i + 1]->start < e + 65)
            continue;
        // Also keeps the indexes below in range, as the last one read is e + 64.
        if (n < e + 65)
            continue;
        std::optional<int> peak;
        // Starts no earlier than the interval itself, which matters for one shorter than 10 s.
        for (long long k = std::max(s, e - 10); k < e + 10; ++k)
            if (const auto& bpm = records[k].sample.heartRateBPM)
                peak = std::max(peak.value_or(*bpm), *bpm);
        if (!peak)
            continue;
        long long sum = 0;
        long long count = 0;
        for (long long k = e + 55; k < e + 65; ++k)
            if (const auto& bpm = records[k].sample.heartRateBPM) {
                sum += *bpm;
                ++count;
            }
        if (count == 0)
            continue;
        // A step without a number gets its position among the work steps, counted from 1.
        out.push_back({work[i]->number.value_or(static_cast<int>(i) + 1), static_cast<int>(e), *peak,
                       static_cast<int>(std::round(static_cast<double>(sum) / static_cast<double>(count)))});
    }
    return out;
}

} // namespace tarvik
