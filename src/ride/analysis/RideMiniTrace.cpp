/*
 * Reduces a ride's records to a small drawing. Target slices and power buckets share one duration,
 * which scales the bucket times to fractions, and peak follows the highest value of either.
 * planned then works on a copy, so the original trace stays unchanged.
 */
#include "ride/analysis/RideMiniTrace.h"

#include "ride/analysis/RidePowerTrace.h"
#include "ride/analysis/RideTraceSampling.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

RideMiniTrace::RideMiniTrace(const std::vector<RideRecord>& records)
{
    // A damaged last time must not make the fractions of every point undefined.
    duration = records.empty() || !std::isfinite(records.back().elapsed) ? 1.0 : std::max(records.back().elapsed, 1.0);
    targets = recordedTargets(records, slices);
    for (const auto& target : targets) {
        if (target)
            peak = std::max(peak, *target);
    }
    const RidePowerTrace trace(records);
    power.reserve(trace.runs.size());
    for (const auto& run : trace.runs) {
        std::vector<RideChartPoint> points;
        points.reserve(run.size());
        for (const auto& p : run)
            points.push_back({p.elapsed, double(p.watts)});
        std::vector<PowerPoint> bucketed;
        // Over 3600 s each bucket is 3600 / 120 = 30 s wide. Runs are bucketed separately, so gaps
        // in the power stay gaps.
        for (const auto& bucket : chartBuckets(points, duration / slices)) {
            bucketed.push_back({bucket.elapsed / duration, bucket.value});
            peak = std::max(peak, bucket.value);
        }
        power.push_back(std::move(bucketed));
    }
}

RideMiniTrace RideMiniTrace::planned(const std::optional<Plan>& plan) const
{
    // A single recorded target is enough to keep the plan out.
    if (!plan || std::any_of(targets.begin(), targets.end(), [](const auto& t) { return t.has_value(); }))
        return *this;
    RideMiniTrace copy = *this;
    copy.targets = plannedTargets(plan->workout, plan->ftp, duration, slices);
    // The copy starts from the recorded power's peak, so planned targets can only raise it.
    for (const auto& t : copy.targets)
        if (t)
            copy.peak = std::max(copy.peak, *t);
    return copy;
}

} // namespace tarvik
