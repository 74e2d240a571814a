/*
 * Splits a recorded ride into workout steps by reading its target power, then measures each step.
 * RideStep::steps first collects runs of nearly constant target at work level and joins neighbours
 * linked by small changes. A second pass numbers these runs as intervals and names the stretches
 * before, between and after them. Each step is built by stepOf, which takes its figures from the
 * records of the step. Positions are indices into the records, and the length limits count one
 * record as one second.
 */
#include "ride/analysis/RideStep.h"

#include "foundation/EnumTable.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideRangeStats.h"

#include <cmath>

namespace tarvik {

namespace {

std::optional<int> rounded(const std::optional<double>& value)
{
    // Converting a NaN or an infinity to int is undefined, so such a value becomes an absent one.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return static_cast<int>(std::round(*value));
}

// The late power of a work step as a share of its target, when the rider held the first three
// quarters and dropped below 95 % in the last.
std::optional<double> fadeOf(const std::vector<RideRecord>& records, int s, int e, int target)
{
    // With 60 records or more the last quarter has at least 15, and a target above 0 keeps the
    // divisions below defined.
    if (target <= 0 || e - s < 60)
        return std::nullopt;
    // Start of the last quarter: s = 100 and e = 180 give 100 + 240 / 4 = 160.
    const int cut = s + 3 * (e - s) / 4;
    const auto meanPower = [&](int from, int to) -> std::optional<double> {
        long long sum = 0;
        long long count = 0;
        for (int i = from; i < to; ++i)
            if (const auto& w = records[i].sample.powerWatts) {
                sum += *w;
                ++count;
            }
        return count > 0 ? std::optional<double>(static_cast<double>(sum) / static_cast<double>(count)) : std::nullopt;
    };
    const auto early = meanPower(s, cut);
    const auto late = meanPower(cut, e);
    if (!early || !late)
        return std::nullopt;
    if (*early / target >= 0.97 && *late / target < 0.95)
        return *late / target;
    return std::nullopt;
}

RideStep stepOf(const std::vector<RideRecord>& records, RideStep::Kind kind, std::optional<int> number, int s, int e)
{
    RideStep step;
    step.kind = kind;
    step.number = number;
    step.start = s;
    step.end = e;
    long long targetSum = 0;
    long long targetCount = 0;
    std::optional<int> first;
    std::optional<int> last;
    for (int i = s; i < e; ++i)
        if (const auto& t = records[i].targetWatts) {
            targetSum += *t;
            ++targetCount;
            if (!first)
                first = t;
            last = t;
        }
    if (targetCount > 0) {
        // A joined work run can hold several targets, so both ends get the mean: 30 s at 200 W and
        // 30 s at 206 W give 203. Other steps keep their first and last target, which preserves
        // the direction of a ramp.
        if (kind == RideStep::Kind::work) {
            step.targetFromWatts = static_cast<int>(std::round(static_cast<double>(targetSum) / static_cast<double>(targetCount)));
            step.targetToWatts = step.targetFromWatts;
        } else {
            step.targetFromWatts = first;
            step.targetToWatts = last;
        }
    }
    const RideRangeStats stats(records, s, e);
    step.averagePowerWatts = rounded(stats.averagePowerWatts);
    step.averageHeartRateBPM = rounded(stats.averageHeartRateBPM);
    step.averageCadenceRPM = rounded(stats.averageCadenceRPM);
    step.normalizedPowerWatts = rounded(stats.normalizedPowerWatts);
    step.maxPowerWatts = stats.maxPowerWatts;
    step.maxHeartRateBPM = stats.maxHeartRateBPM;
    if (kind == RideStep::Kind::work) {
        step.decoupling = stats.decoupling;
        step.fadeFraction = fadeOf(records, s, e, step.targetFromWatts.value_or(0));
    }
    return step;
}

} // namespace

std::vector<RideStep> RideStep::steps(const std::vector<RideRecord>& records, std::optional<int> ftp)
{
    std::vector<RideStep> out;
    if (!ftp || *ftp <= 0)
        return out;
    const double workFloor = 0.76 * *ftp;
    const int n = static_cast<int>(records.size());

    struct Run {
        int start;
        int end;
    };
    std::vector<Run> runs;
    int i = 0;
    while (i < n) {
        if (!records[i].targetWatts) {
            ++i;
            continue;
        }
        const int t0 = *records[i].targetWatts;
        int j = i + 1;
        // Each target is compared with the first of the run, not with its neighbour, so slow drift
        // ends the run: after 200, 201 and 202 W, 203 W begins the next. The subtraction is done
        // in long long because two distant int values could overflow.
        while (j < n && records[j].targetWatts && std::abs(static_cast<long long>(*records[j].targetWatts) - t0) <= 2)
            ++j;
        if (j - i >= 30 && workFloor <= t0) {
            bool joins = false;
            if (!runs.empty() && i - runs.back().end < 30) {
                joins = true;
                // Every second between the two runs (both ends included) keeps a work target that
                // changes by at most 4 % from the second before it.
                for (int k = runs.back().end; k <= i && joins; ++k) {
                    const auto& tk = records[k].targetWatts;
                    const auto& before = records[k - 1].targetWatts;
                    // At an FTP of 200, a run at 200 W followed directly by one at 206 W (3 %)
                    // joins it, while one at 212 W (6 %) becomes a new interval. The check for at
                    // least 1 W must precede the division.
                    joins = tk && before && *before >= 1 && *tk >= workFloor && std::abs(static_cast<double>(*tk) / *before - 1.0) <= 0.04;
                }
            }
            if (joins)
                runs.back().end = j;
            else
                runs.push_back({i, j});
        }
        i = j;
    }

    int prev = 0;
    int number = 0;
    for (const auto& run : runs) {
        ++number;
        // Shorter stretches yield no step, so consecutive steps need not touch.
        if (run.start - prev >= 30)
            out.push_back(stepOf(records, number == 1 ? Kind::warmUp : Kind::recovery, std::nullopt, prev, run.start));
        out.push_back(stepOf(records, Kind::work, number, run.start, run.end));
        prev = run.end;
    }
    if (!runs.empty()) {
        int f = runs.back().end;
        int w = f + 1;
        if (f < n && records[f].targetWatts) {
            const int held = *records[f].targetWatts;
            w = f + 1;
            while (w < n && records[w].targetWatts && std::abs(static_cast<long long>(*records[w].targetWatts) - held) <= 2)
                ++w;
            // A hold of 30 s here lies below the work floor, or the scan would have made it a run.
            // With the last interval ending at 600 and the hold at 660, a ride of 900 records gets
            // a recovery 600–660 and a cool-down 660–900; one of 680 gets only a cool-down
            // 600–680.
            if (w - f >= 30 && n - w >= 30) {
                out.push_back(stepOf(records, Kind::recovery, std::nullopt, f, w));
                f = w;
            }
        }
        if (n - f >= 30)
            out.push_back(stepOf(records, Kind::coolDown, std::nullopt, f, n));
    }
    return out;
}

std::string RideStep::title() const
{
    switch (kind) {
    case Kind::warmUp: return localizedText("Warm-up");
    case Kind::work: return localizedText("Interval %lld", static_cast<long long>(number.value_or(0)));
    case Kind::recovery: return localizedText("Recovery");
    case Kind::coolDown: return localizedText("Cool-down");
    }
    return {};
}

namespace {

// These names bypass the string table, unlike title(), so they do not change with the language. A
// new kind needs a row here and a case there.
constexpr EnumTable<RideStep::Kind, 4> rawValues {{{
    {RideStep::Kind::warmUp, "warmUp"},
    {RideStep::Kind::work, "work"},
    {RideStep::Kind::recovery, "recovery"},
    {RideStep::Kind::coolDown, "coolDown"},
}}};

} // namespace

std::string_view toString(RideStep::Kind kind)
{
    return rawValues.toString(kind);
}

} // namespace tarvik
