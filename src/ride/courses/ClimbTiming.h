#pragma once

#include "ride/courses/ClimbEffort.h"
#include "ride/courses/Route.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tarvik {

// What the climb and lap timing read of a ride record: its course sample (optional, with a
// distance) and the power, heart rate and cadence of its reading. The ride record of the engine
// has this shape; the timing is written over the shape so the courses need not know the engine.
// The records' start line comes from `lineIndex(records)`, found beside the record type.
template<class Record>
concept CourseTimedRecord = requires(const Record& record, const std::vector<Record>& records)
{
    {
        record.route.has_value()
        } -> std::convertible_to<bool>;
    {
        record.route->distanceMeters
        } -> std::convertible_to<double>;
    {
        record.sample.powerWatts
        } -> std::convertible_to<std::optional<int>>;
    {
        record.sample.heartRateBPM
        } -> std::convertible_to<std::optional<int>>;
    {
        record.sample.cadenceRPM
        } -> std::convertible_to<std::optional<double>>;
    {
        lineIndex(records)
        } -> std::convertible_to<std::size_t>;
};

// Times a ride's passages over climbs from its records (one per second, so record steps are
// seconds); a crossing between two records is interpolated on the course distance. Every crossing
// is a binary search, so asking again and again during a ride stays cheap.
namespace ClimbTiming {

struct Crossing {
    std::size_t index = 0; // the first record at or beyond the distance
    double time = 0;       // in record steps

    bool operator==(const Crossing&) const = default;
};

// The first record from `from` on that lies at or beyond `distance` (a record without a course
// sample lies before every distance), with the interpolated crossing time. Nothing when that is
// the record at `from` or there is none, or when it or the record before it has no course sample.
template<CourseTimedRecord Record>
std::optional<Crossing> crossing(const std::vector<Record>& records, double distance, std::size_t from)
{
    if (from >= records.size())
        return std::nullopt;
    const auto begin = records.begin() + static_cast<std::ptrdiff_t>(from);
    const auto found = std::partition_point(begin, records.end(), [distance](const Record& record) {
        return !record.route || record.route->distanceMeters < distance;
    });
    const auto i = static_cast<std::size_t>(found - records.begin());
    if (!(from < i && i < records.size()))
        return std::nullopt;
    const auto& at = records[i].route;
    const auto& before = records[i - 1].route;
    if (!at || !before)
        return std::nullopt;
    const double d1 = at->distanceMeters;
    const double d0 = before->distanceMeters;
    const double time = d1 > d0 ? static_cast<double>(i - 1) + (distance - d0) / (d1 - d0) : static_cast<double>(i);
    return Crossing {i, time};
}

namespace detail {

inline std::optional<int> roundedMean(std::int64_t sum, std::int64_t count)
{
    if (count == 0)
        return std::nullopt;
    return static_cast<int>(std::round(static_cast<double>(sum) / static_cast<double>(count)));
}

} // namespace detail

// Every timed effort of the ride on every lap, ordered by the record of its top (equal tops keep
// lap, then climb order). Only records after the rider's last placement jump count.
template<CourseTimedRecord Record>
std::vector<ClimbEffort> efforts(const std::vector<Record>& records, const Route& route, const std::vector<Climb>& climbs)
{
    std::vector<ClimbEffort> result;
    const double length = route.lengthMeters;
    if (climbs.empty() || !(length > 0) || records.empty() || !records.back().route)
        return result;
    std::int64_t lastLap = 0;
    if (route.loop) {
        const double laps = std::floor(records.back().route->distanceMeters / length);
        lastLap = laps > 0 ? static_cast<std::int64_t>(std::min(laps, 1.0e9)) : 0;
    }
    const std::size_t from = lineIndex(records);
    for (std::int64_t lap = 0; lap <= lastLap; ++lap) {
        const double lapStart = static_cast<double>(lap) * length;
        for (const Climb& climb : climbs) {
            const auto foot = crossing(records, lapStart + climb.startMeters, from);
            const auto top = crossing(records, lapStart + climb.endMeters, from);
            if (!foot || !top || !(foot->index < top->index))
                continue;
            std::int64_t power = 0, powers = 0, heart = 0, hearts = 0, cadence = 0, cadences = 0;
            for (std::size_t i = foot->index; i <= top->index; ++i) {
                const auto& sample = records[i].sample;
                if (sample.powerWatts) {
                    power += *sample.powerWatts;
                    ++powers;
                }
                if (sample.heartRateBPM) {
                    heart += *sample.heartRateBPM;
                    ++hearts;
                }
                if (sample.cadenceRPM && std::isfinite(*sample.cadenceRPM)) {
                    cadence += static_cast<std::int64_t>(std::round(*sample.cadenceRPM));
                    ++cadences;
                }
            }
            ClimbEffort effort;
            effort.climb = climb;
            effort.lap = static_cast<int>(lap);
            effort.seconds = top->time - foot->time;
            effort.averagePowerWatts = detail::roundedMean(power, powers);
            effort.averageHeartRateBPM = detail::roundedMean(heart, hearts);
            effort.averageCadenceRPM = detail::roundedMean(cadence, cadences);
            effort.topRecordIndex = top->index;
            effort.footRecordIndex = foot->index;
            result.push_back(std::move(effort));
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const ClimbEffort& a, const ClimbEffort& b) {
        return a.topRecordIndex < b.topRecordIndex;
    });
    return result;
}

// The last effort when its top was reached within the last `within` records (the climb result
// card asks with 8); nothing otherwise.
inline std::optional<ClimbEffort> justFinished(const std::vector<ClimbEffort>& efforts, std::size_t recordCount,
                                               std::size_t within)
{
    if (efforts.empty())
        return std::nullopt;
    const auto behind = static_cast<long long>(recordCount) - static_cast<long long>(efforts.back().topRecordIndex) - 1;
    if (behind < static_cast<long long>(within))
        return efforts.back();
    return std::nullopt;
}

} // namespace ClimbTiming
} // namespace tarvik
