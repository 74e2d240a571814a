/*
 * Turns a ride's records into a health workout: its time span, its pauses and its samples. Records
 * are first split into segments wherever time jumps ahead; each segment is then cut into short
 * runs for averages and longer ones for energy, so no sample reaches across a pause. Each record
 * stands for the second before its timestamp.
 */
#include "integrations/health/AppleHealthWorkout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace tarvik {

namespace {

// Needs at least one value, since an empty list would divide zero by zero; the callers check
// first.
double mean(const std::vector<double>& values)
{
    double sum = 0;
    for (const double v : values)
        sum += v;
    return sum / static_cast<double>(values.size());
}

} // namespace

std::optional<AppleHealthWorkout> AppleHealthWorkout::make(std::string rideID, const std::vector<RideRecord>& records)
{
    if (records.empty())
        return std::nullopt;
    // One timestamp that is not finite rejects the whole ride, as the comparisons below need real
    // times.
    for (const auto& record : records)
        if (!std::isfinite(record.timestamp.secondsSinceReferenceDate()))
            return std::nullopt;

    AppleHealthWorkout workout;
    workout.rideID = std::move(rideID);
    const double first = records.front().timestamp.secondsSinceReferenceDate();
    // The latest time, not the last record's, because records may step backwards.
    double latest = first;
    for (const auto& record : records)
        latest = std::max(latest, record.timestamp.secondsSinceReferenceDate());
    // A ride of one record at 100 runs from 99 to 100 and so has a length.
    const double start = first - 1;
    const double end = latest;
    workout.start = Date(start);
    workout.end = Date(end);

    // Gap-free segments in the order given; a step backwards never splits.
    std::vector<std::pair<std::size_t, std::size_t>> segments; // [begin, end)
    std::size_t begin = 0;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const double before = records[i - 1].timestamp.secondsSinceReferenceDate();
        const double after = records[i].timestamp.secondsSinceReferenceDate();
        // Records at 10, 11 and 15 split before the last: the pause runs from 11 to 14, as the
        // record at 15 covers the second from 14.
        if (after - before > 1.5) {
            segments.emplace_back(begin, i);
            workout.pauses.emplace_back(Date(before), Date(std::max(before, after - 1)));
            begin = i;
        }
    }
    segments.emplace_back(begin, records.size());

    // The span of a run: from one second before its first record to its last, clamped into the
    // workout.
    const auto span = [&](std::size_t from, std::size_t to) {
        double s = records[from].timestamp.secondsSinceReferenceDate() - 1;
        // Keeps backward steps inside the workout: a lone record at 97 in one that starts at 99
        // gives 99 to 99.
        s = std::min(std::max(s, start), end);
        double e = records[to - 1].timestamp.secondsSinceReferenceDate();
        e = std::min(std::max(e, s), end);
        return std::pair<Date, Date>(Date(s), Date(e));
    };
    using Kind = AppleHealthSample::Kind;
    for (const auto& [segmentBegin, segmentEnd] : segments) {
        // Twelve records give runs of 5, 5 and 2.
        for (std::size_t from = segmentBegin; from < segmentEnd; from += 5) {
            const std::size_t to = std::min(from + 5, segmentEnd);
            const auto [s, e] = span(from, to);
            std::vector<double> heart, power, cadence;
            for (std::size_t i = from; i < to; ++i) {
                const TrainerSample& sample = records[i].sample;
                // A heart rate of 0 is left out of the mean, while zero power and cadence count: 0
                // and 200 W average 100.
                if (sample.heartRateBPM && *sample.heartRateBPM >= 1)
                    heart.push_back(*sample.heartRateBPM);
                if (sample.powerWatts && *sample.powerWatts >= 0)
                    power.push_back(*sample.powerWatts);
                if (sample.cadenceRPM && std::isfinite(*sample.cadenceRPM) && *sample.cadenceRPM >= 0)
                    cadence.push_back(*sample.cadenceRPM);
            }
            if (!heart.empty())
                workout.samples.push_back({Kind::heartRate, s, e, std::round(mean(heart))});
            if (!power.empty())
                workout.samples.push_back({Kind::cyclingPower, s, e, std::round(mean(power))});
            if (!cadence.empty())
                workout.samples.push_back({Kind::cyclingCadence, s, e, std::round(mean(cadence))});
        }
        // Energy comes after all averages of its segment, so the samples are not in time order
        // overall.
        for (std::size_t from = segmentBegin; from < segmentEnd; from += 60) {
            const std::size_t to = std::min(from + 60, segmentEnd);
            long long sum = 0;
            for (std::size_t i = from; i < to; ++i)
                if (const auto watts = records[i].sample.powerWatts; watts && *watts >= 1)
                    sum += *watts;
            // A run without power gets no energy sample instead of a zero one.
            if (sum >= 1) {
                const auto [s, e] = span(from, to);
                // Watts summed over one-second records are joules: 60 records at 200 W make 12000
                // J, written as 12 kJ.
                workout.samples.push_back({Kind::activeEnergy, s, e, static_cast<double>(sum) / 1000.0});
            }
        }
    }
    return workout;
}

} // namespace tarvik
