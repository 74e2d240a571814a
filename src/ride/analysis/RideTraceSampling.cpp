/*
 * Turns ride records and workouts into data for charts. recordedRuns cuts the readings into
 * unbroken runs, chartBuckets thins a list of points by averaging neighbours, and the two target
 * functions sample recorded or planned power at the centres of equal time slices. The functions
 * share no state, and the target functions mark a slice without a target by an empty entry, so
 * positions still match slices.
 */
#include "ride/analysis/RideTraceSampling.h"

#include "training/Workout.h"
#include "training/WorkoutSchedule.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

struct Accumulated {
    double elapsed;
    double sum;
    int count;
};

} // namespace

std::vector<RideRun> recordedRuns(std::span<const RideRecord> records,
                                  const std::function<std::optional<int>(const TrainerSample&)>& value,
                                  RideRunTiming timing)
{
    std::vector<RideRun> finished;
    std::vector<Accumulated> current;
    // Averages are formed only here, from the full sum: 200 and 201 W at one time give 200.5,
    // stored as 201. The early return keeps empty runs out of the result.
    auto close = [&] {
        if (current.empty())
            return;
        RideRun run;
        run.reserve(current.size());
        for (const auto& point : current)
            run.push_back({point.elapsed, static_cast<int>(std::lround(point.sum / point.count))});
        finished.push_back(std::move(run));
        current.clear();
    };
    double counted = 0;
    for (const auto& record : records) {
        // Counted before any check, so a record without a reading still uses up its second: if the
        // second of three is missing, the points lie at 1 and 3.
        counted += 1;
        const double e = timing == RideRunTiming::counted ? counted : record.elapsed;
        // A damaged time is no reading: it could neither be placed nor compared.
        if (!std::isfinite(e))
            continue;
        const auto v = value(record.sample);
        if (!v) {
            // A missing reading at the time of the last point breaks nothing, since that moment
            // already has a value. Counted times never repeat, so there it closes any open run.
            if (current.empty() || e == current.back().elapsed)
                continue;
            close();
            continue;
        }
        if (!current.empty()) {
            const double d = current.back().elapsed;
            if (e == d) {
                current.back().sum += *v;
                current.back().count += 1;
                continue;
            }
            // The reading that reveals the break is not lost: it becomes the first point of the
            // next run.
            if (e < d || e - d > 1.5)
                close();
        }
        current.push_back({e, double(*v), 1});
    }
    close();
    return finished;
}

std::vector<RideChartPoint> chartBuckets(const std::vector<RideChartPoint>& points, double width)
{
    // Written as a negation so that a NaN width also returns the points unchanged.
    if (!(width > 0) || points.size() < 3)
        return points;
    std::vector<RideChartPoint> buckets;
    std::size_t i = 0;
    while (i < points.size()) {
        const double key = std::floor(points[i].elapsed / width);
        double elapsedSum = 0;
        double valueSum = 0;
        std::size_t count = 0;
        // Every bucket takes at least its first point, so a time that is not a number cannot
        // stop the walk.
        do {
            elapsedSum += points[i].elapsed;
            valueSum += points[i].value;
            ++count;
            ++i;
        } while (i < points.size() && std::floor(points[i].elapsed / width) == key);
        buckets.push_back({elapsedSum / double(count), valueSum / double(count)});
    }
    // The means would pull the ends of the curve inwards. For times 1, 2, 5, 6 and 9 with width 5,
    // the bucket times 1.5 and 6.67 become 1 and 9; the averaged values stay.
    buckets.front().elapsed = points.front().elapsed;
    buckets.back().elapsed = points.back().elapsed;
    return buckets;
}

std::vector<std::optional<double>> recordedTargets(const std::vector<RideRecord>& records, int slices)
{
    return recordedTargetsOf(records, slices);
}

std::vector<std::optional<double>> plannedTargets(const Workout& workout, int ftp, double duration, int slices)
{
    std::vector<std::optional<double>> out;
    if (ftp < 1 || !(duration > 0) || !std::isfinite(duration) || slices < 1)
        return out;
    const WorkoutSchedule schedule(workout);
    out.reserve(static_cast<std::size_t>(slices));
    for (int i = 0; i < slices; ++i) {
        const double t = duration * ((i + 0.5) / slices);
        const ScheduleSegment* segment = schedule.segment(t);
        if (!segment || !segment->startPowerFTP || !segment->endPowerFTP) {
            out.emplace_back();
            continue;
        }
        // Position within the segment from 0 to 1; a segment without length uses its start power,
        // which avoids dividing by zero. At an FTP of 200, a segment from 0 to 600 s rising from
        // 0.5 to 0.8 gives f = 0.25 at 150 s, so 0.575 * 200 = 115 W.
        const double f = segment->start < segment->end
                             ? std::clamp((t - segment->start) / (segment->end - segment->start), 0.0, 1.0)
                             : 0.0;
        out.emplace_back((*segment->startPowerFTP + (*segment->endPowerFTP - *segment->startPowerFTP) * f) * ftp);
    }
    return out;
}

} // namespace tarvik
