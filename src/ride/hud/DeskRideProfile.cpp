/*
 * Computes the geometry of the live workout chart and of its scrub dots. `span` and the power
 * ceiling are worked out first, and the plan, the traces and the dots are placed against them, so
 * they line up only while `layers` and `scrub` derive both in the same way. `layers` thins the
 * records through the traces object, whereas `scrub` reads them unthinned. Neither changes the
 * profile itself, but `records` is a borrowed pointer that must stay valid during both calls.
 */
#include "ride/hud/DeskRideProfile.h"

#include "ride/analysis/RideTraceSampling.h"
#include "ride/engine/RideScrubReadout.h"
#include "training/WorkoutChartCeiling.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

double clamp01(double v) { return std::min(std::max(v, 0.0), 1.0); }

// Maps the scale onto the middle 84 % of the height with 8 % margins: at a height of 100 the low
// end lies at 92 and the high end at 8. Values outside stick to these margins. A NaN from a scale
// without width fails the comparison and lands at the bottom.
double heartRateY(double bpm, std::pair<double, double> scale, double h)
{
    const double m = (bpm - scale.first) / (scale.second - scale.first);
    return m >= 0 ? h * (1 - (std::min(m, 1.0) * 0.84 + 0.08)) : h * 0.92;
}

// Keeps the order and number of the runs, including those with a single point; `layers` drops
// these later. `total` must be above zero, which `span` ensures.
std::vector<std::vector<DeskRideProfile::Point>> placed(const DeskRideProfileTraces::Runs& runs, double total, double w,
                                                        const auto& toY)
{
    std::vector<std::vector<DeskRideProfile::Point>> out;
    out.reserve(runs.size());
    for (const auto& run : runs) {
        std::vector<DeskRideProfile::Point> line;
        line.reserve(run.size());
        for (const auto& p : run)
            line.push_back({w * clamp01(p.elapsed / total), toY(p.value)});
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace

double DeskRideProfile::span(const RideState& state)
{
    // The chart runs on the time ridden: skipped seconds are cut from the plan.
    double total = state.total - std::max(state.elapsed - state.ridden, 0.0);
    // 1740 s plus the minute ahead just fits 1800; at 1741 s the span jumps to 3600.
    if (state.isOpenEnded)
        total = std::max(std::ceil((state.elapsed + 60) / 1800) * 1800, 1800.0);
    // At least one second, because the span is used as a divisor.
    return std::isfinite(total) ? std::max(total, 1.0) : 1.0;
}

double DeskRideProfile::bucketSeconds(double width, double total)
{
    // Below 3 pt of width there is not room for one point, so the whole span becomes a single
    // bucket; this also covers a width of zero.
    const double bucket = width / 3 >= 1 ? total / (width / 3) : total;
    return std::max(bucket, 3.0);
}

std::string DeskRideProfile::accessibilityLabel(const RideState& state)
{
    if (state.isOpenEnded)
        return "Power and heart rate so far";
    // The cast cuts off: 599 of 1200 s is 49 percent, so 100 appears only at the end.
    const int percent = state.total > 0 ? static_cast<int>(clamp01(state.elapsed / state.total) * 100) : 0;
    return "Workout power and heart rate profile, " + std::to_string(percent) + " percent done";
}

double DeskRideProfile::markerElapsed(const RideMotion& motion, const RideState& state, Date now)
{
    return motion.elapsed ? motion.elapsed->value(now) : state.elapsed;
}

double DeskRideProfile::markerX(double elapsed, double total, double width)
{
    return width * clamp01(elapsed / total);
}

double DeskRideProfile::scrubTime(double x, double width, double total)
{
    return std::min(std::max(total * x / std::max(width, 1.0), 0.0), total);
}

double DeskRideProfile::powerY(double watts, double ceiling, double h) const
{
    // An FTP below 1 counts as 1 W to keep the division valid. With FTP 200 and a ceiling of 1.2,
    // 240 W and above lie at y = 0.
    const double f = std::max(ftp, 1);
    return h * (1 - std::min(ceiling, watts / f) / ceiling);
}

DeskRideProfile::Layers DeskRideProfile::layers(double w, double h, DeskRideProfileTraces* kept) const
{
    Layers out;
    out.total = span(state);
    out.ceiling = chartCeiling(schedule, state.intensityBias);
    // The same mapping as `powerY` at exactly one FTP, so 1.2 puts the line a sixth of the way
    // down.
    out.ftpLineY = h * (1 - 1 / out.ceiling);
    if (!state.isOpenEnded) {
        DeskWorkoutProfile plan {schedule, ftp, zones, false, std::nullopt, false, std::nullopt,
                                 state.intensityBias, false};
        out.plan = plan.draw(w, h);
    }
    if (!records || records->empty())
        return out;
    const double bucket = bucketSeconds(w, out.total);
    DeskRideProfileTraces fresh;
    // Without a kept object the traces are built from nothing in a local one, which lives until
    // the layers are copied out.
    DeskRideProfileTraces& traces = kept ? *kept : fresh;
    traces.update(*records, bucket);
    out.power = placed(traces.power(), out.total, w, [&](double watts) { return powerY(watts, out.ceiling, h); });
    std::erase_if(out.power, [](const auto& run) { return run.size() < 2; });

    const auto range = RideHeartRateTrace::displayRange(traces.lowestBPM(), traces.highestBPM());
    const auto scale = RideHeartRateTrace::scale(heartRateZones, traces.lowestBPM(), range);
    out.heartRate = placed(traces.heartRate(), out.total, w, [&](double bpm) { return heartRateY(bpm, scale, h); });
    // Taken before the short runs are erased, so a lone last reading after a dropout still gets
    // its dot though it has no line.
    if (!out.heartRate.empty() && !out.heartRate.back().empty())
        out.heartRateDot = out.heartRate.back().back();
    std::erase_if(out.heartRate, [](const auto& run) { return run.size() < 2; });
    return out;
}

DeskRideProfile::ScrubDots DeskRideProfile::scrub(double t, double w, double h) const
{
    const double total = span(state);
    ScrubDots dots;
    // Not clamped here; `t` is expected within the span, as `scrubTime` returns it.
    dots.x = w * t / total;
    if (!records || records->empty())
        return dots;
    const double ceiling = chartCeiling(schedule, state.intensityBias);
    std::vector<RideScrubReadout::Point> series;
    // The runs are joined into one series, so gaps are no longer marked and `reading` alone
    // decides whether a point is near enough to `t`.
    for (const auto& run : RidePowerTrace(*records).runs)
        for (const auto& p : run)
            series.push_back({p.elapsed, static_cast<double>(p.watts)});
    if (auto watts = RideScrubReadout::reading(t, series))
        dots.powerY = powerY(*watts, ceiling, h);
    series.clear();
    const RideHeartRateTrace heart(*records);
    for (const auto& run : heart.runs)
        for (const auto& p : run)
            series.push_back({p.elapsed, static_cast<double>(p.bpm)});
    if (auto bpm = RideScrubReadout::reading(t, series))
        dots.heartRateY = heartRateY(*bpm, heart.scale(heartRateZones), h);
    return dots;
}

} // namespace tarvik
