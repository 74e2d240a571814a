/*
 * Condenses the analysis of a ride into one sentence and a short list of facts. RideVerdict::make
 * picks the sentence from the number of intervals, how many were on target and whether the ride
 * ended inside one. It then appends the facts in a fixed order, leaving out those whose data is
 * absent.
 */
#include "ride/analysis/RideVerdict.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik {

namespace {

bool onTarget(const RideStep& step)
{
    // A target of 200 W accepts an average of 191 W (4.5 % off) but not 188 W (6 %). The check for
    // at least 1 W guards the division.
    return step.targetFromWatts && *step.targetFromWatts >= 1 && step.averagePowerWatts && std::abs(static_cast<double>(*step.averagePowerWatts) / *step.targetFromWatts - 1.0) <= 0.05;
}

std::string percent(double fraction)
{
    return std::to_string(static_cast<long long>(std::round(fraction * 100))) + "%";
}

} // namespace

std::optional<RideVerdict> RideVerdict::make(const RideAnalysis& analysis)
{
    const auto intervals = analysis.intervals();
    const auto n = static_cast<long long>(intervals.size());
    if (n == 0)
        return std::nullopt;
    const long long hit = analysis.intervalsOnTarget();
    const bool ended = analysis.endedInInterval;

    RideVerdict v;
    v.allOnTarget = !ended && hit == n;
    long long earlier = 0;
    // Stops before the last interval, the one the ride ended in, so the count covers completed
    // ones: with n = 4 it can reach 3.
    for (long long i = 0; i + 1 < n; ++i)
        if (onTarget(intervals[static_cast<std::size_t>(i)]))
            ++earlier;
    if (ended) {
        // Must come first: with one interval, earlier and n - 1 are both 0, and the next branch
        // would speak of intervals before it.
        if (n == 1)
            v.sentence = localizedText("Stopped during the first interval.");
        else if (earlier == n - 1)
            v.sentence = localizedText("Stopped during interval %lld; the ones before were on target.", n);
        else
            v.sentence = localizedText("Stopped during interval %lld; %lld of %lld before were on target.", n, earlier, n - 1);
    } else if (n == 1) {
        v.sentence = hit == 1 ? localizedText("The interval was on target.") : localizedText("The interval missed its target.");
    } else if (hit == n) {
        v.sentence = localizedText("All %lld intervals on target.", n);
    } else {
        v.sentence = localizedText("%lld of %lld intervals on target.", hit, n);
    }

    std::vector<RideSecondRange> ranges;
    for (const auto& step : intervals)
        ranges.push_back({step.start, step.end});

    // The tone warns in both directions: a share of 0.97 is fine, 0.90 and 1.10 are not.
    if (const auto share = analysis.planShare(); share && std::isfinite(*share)) {
        v.facts.push_back({"plan", std::abs(*share - 1.0) <= 0.05 ? Tone::ok : Tone::warning, "", percent(*share),
                           localizedText("of planned power"), ranges, std::nullopt});
    }
    for (const auto& step : intervals) {
        if (!step.fadeFraction)
            continue;
        // The same cut as in fadeOf, so the evidence covers the stretch the fraction was measured
        // on. An interval 100–180 gives q = 160, a trail of 20 s and a focus of 170.
        const int q = step.start + 3 * (step.end - step.start) / 4;
        const std::string lead = n == 1 ? localizedText("Faded to")
                                        : localizedText("Rep %lld faded to", static_cast<long long>(step.number.value_or(0)));
        v.facts.push_back({"fade", Tone::warning, lead, percent(*step.fadeFraction), localizedText("in its last %@", stepLength(step.end - q, StepLengthStyle::clock)), {{q, step.end}}, (q + step.end) / 2});
        // Only the first faded interval is reported.
        break;
    }
    if (n >= 2 && intervals.front().averageHeartRateBPM && intervals.back().averageHeartRateBPM) {
        const long long d = static_cast<long long>(*intervals.back().averageHeartRateBPM) - *intervals.front().averageHeartRateBPM;
        // The sign is written separately from the absolute value, so a fall gets a true minus
        // sign: 150 to 162 gives "+12 bpm", no change "+0 bpm".
        const std::string figure = (d >= 0 ? "+" : "\u2212") + std::to_string(std::llabs(d)) + " bpm";
        v.facts.push_back({"hr", Tone::heartRate, localizedText("Heart rate"), figure,
                           localizedText("by rep %lld", static_cast<long long>(intervals.back().number.value_or(static_cast<int>(n)))),
                           ranges, std::nullopt});
    }
    return v;
}

} // namespace tarvik
