#include "ride/hud/DeskRideProfileTraces.h"

#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

// Wider than anything that makes a point from its neighbours: the 2.5 s power mean and the 6 s
// dip bridge.
constexpr double margin = 10;

double key(double elapsed, double bucket) { return std::floor(elapsed / bucket); }

template<typename Point, typename Value>
DeskRideProfileTraces::Runs bucketed(const std::vector<std::vector<Point>>& runs, Value value, double bucket)
{
    DeskRideProfileTraces::Runs out;
    out.reserve(runs.size());
    std::vector<RideChartPoint> points;
    for (const auto& run : runs) {
        points.clear();
        points.reserve(run.size());
        for (const auto& p : run)
            points.push_back({p.elapsed, static_cast<double>(value(p))});
        out.push_back(chartBuckets(points, bucket));
    }
    return out;
}

struct Made {
    DeskRideProfileTraces::Runs power, heart;
    std::optional<int> lowest, highest;
};

Made make(const std::vector<RideRecord>& records, double bucket)
{
    Made m;
    m.power = bucketed(
        RidePowerTrace(records).runs, [](const RidePowerTrace::Point& p) { return p.watts; }, bucket);
    const RideHeartRateTrace heart(records);
    for (const auto& run : heart.runs)
        for (const auto& p : run) {
            m.lowest = std::min(m.lowest.value_or(p.bpm), p.bpm);
            m.highest = std::max(m.highest.value_or(p.bpm), p.bpm);
        }
    m.heart = bucketed(
        heart.runs, [](const RideHeartRateTrace::Point& p) { return p.bpm; }, bucket);
    return m;
}

// Where the bucket `join` stands in some runs: the run and the point.
std::optional<std::pair<std::size_t, std::size_t>> find(const DeskRideProfileTraces::Runs& runs, double join,
                                                        double bucket)
{
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (std::size_t i = 0; i < runs[r].size(); ++i)
            if (key(runs[r][i].elapsed, bucket) == join)
                return std::pair(r, i);
    return std::nullopt;
}

// The kept runs before the bucket `join`, then the fresh runs from it on. Both must hold the
// same point for that bucket, or neither a point (a gap, where a run ends in both); none else.
std::optional<DeskRideProfileTraces::Runs> joined(const DeskRideProfileTraces::Runs& kept,
                                                  const DeskRideProfileTraces::Runs& fresh, double join, double bucket)
{
    const auto a = find(kept, join, bucket);
    const auto b = find(fresh, join, bucket);
    if (a.has_value() != b.has_value() || (a && kept[a->first][a->second] != fresh[b->first][b->second]))
        return std::nullopt;
    DeskRideProfileTraces::Runs out;
    for (const auto& run : kept) {
        std::vector<RideChartPoint> before;
        for (const auto& p : run)
            if (key(p.elapsed, bucket) < join)
                before.push_back(p);
        const bool reaches = before.size() < run.size();
        if (!before.empty() || (a && &run == &kept[a->first]))
            out.push_back(std::move(before));
        if (reaches)
            break;
    }
    if (a) {
        // The run through `join` goes on with the fresh points from there.
        const auto& through = fresh[b->first];
        out.back().insert(out.back().end(), through.begin() + static_cast<std::ptrdiff_t>(b->second), through.end());
        out.insert(out.end(), fresh.begin() + static_cast<std::ptrdiff_t>(b->first) + 1, fresh.end());
        return out;
    }
    for (const auto& run : fresh) {
        std::vector<RideChartPoint> after;
        for (const auto& p : run)
            if (key(p.elapsed, bucket) > join)
                after.push_back(p);
        if (!after.empty())
            out.push_back(std::move(after));
    }
    return out;
}

} // namespace

DeskRideProfileTraces DeskRideProfileTraces::of(const std::vector<RideRecord>& records, double bucketSeconds)
{
    DeskRideProfileTraces t;
    t.bucket = bucketSeconds;
    t.full(records);
    return t;
}

void DeskRideProfileTraces::full(const std::vector<RideRecord>& records)
{
    auto m = make(records, bucket);
    powerRuns = std::move(m.power);
    heartRuns = std::move(m.heart);
    lowest = m.lowest;
    highest = m.highest;
    count = records.size();
    first = records.empty() ? std::nullopt : std::optional<Date>(records.front().timestamp);
    ++passes;
}

bool DeskRideProfileTraces::extend(const std::vector<RideRecord>& records)
{
    if (count == 0 || records.size() < count || !first || records.front().timestamp != *first)
        return false;
    if (records.size() == count)
        return true;
    const double lastElapsed = records[count - 1].elapsed;
    // A reading of the same time joins the last point, which the kept extremes may hold.
    if (!std::isfinite(lastElapsed) || records[count].elapsed == lastElapsed)
        return false;
    // Buckets before `join` + 1 ended more than the margin before the last kept record, so the
    // new records cannot have moved them; the fresh stretch starts a margin before `join`.
    const double join = key(lastElapsed - margin, bucket) - 1;
    const double start = join * bucket - margin;
    if (join < 0 || !(start > records.front().elapsed))
        return false;
    // Back from the newest record to the stretch's start; records out of time order there make
    // the stretch unsafe to tell apart.
    auto from = records.end();
    while (from != records.begin() && std::prev(from)->elapsed >= start) {
        --from;
        if (std::next(from) != records.end() && !(from->elapsed <= std::next(from)->elapsed))
            return false;
    }
    if (from == records.begin() || from == records.end())
        return false;
    const std::vector<RideRecord> stretch(from, records.end());
    auto m = make(stretch, bucket);
    auto power = joined(powerRuns, m.power, join, bucket);
    auto heart = joined(heartRuns, m.heart, join, bucket);
    if (!power || !heart)
        return false;
    powerRuns = std::move(*power);
    heartRuns = std::move(*heart);
    if (m.lowest)
        lowest = std::min(lowest.value_or(*m.lowest), *m.lowest);
    if (m.highest)
        highest = std::max(highest.value_or(*m.highest), *m.highest);
    count = records.size();
    return true;
}

void DeskRideProfileTraces::update(const std::vector<RideRecord>& records, double bucketSeconds)
{
    if (bucketSeconds != bucket) {
        bucket = bucketSeconds;
        count = 0;
    }
    if (!extend(records))
        full(records);
}

} // namespace tarvik
