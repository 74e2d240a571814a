/*
 * Sorts the per-second values of a ride into equal bins and answers what a chart needs to draw and
 * probe them: ticks, labels, the bin under the pointer and the stretches of time behind a bin. The
 * constructor fixes the bin size, the lowest edge and the number of bins, and every later count
 * and position is derived from these three. One counting routine serves both the whole ride and
 * the selection, so their bins line up. A changed selection replaces only the partial counts.
 */
#include "ride/page/RideHistogram.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideSeries.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

// The values are moved into the member before the body runs, so the body reads the member and not
// the parameter.
RideHistogram::RideHistogram(const DeskRideContext& ctx, RideWidgetKind kind, std::vector<std::optional<double>> values,
                             std::optional<RideSecondRange> selection)
    : heartRate(kind == RideWidgetKind::heartRateDistribution), cadence(kind == RideWidgetKind::cadenceDistribution), series(std::move(values))
{
    if (heartRate) {
        zones = ctx.heartRateZones;
        unit = "bpm";
        step = 5;
    } else if (cadence) {
        unit = "rpm";
        step = 5;
    } else {
        zones = ctx.zones;
        unit = "W";
        step = 10;
    }
    std::vector<double> present;
    for (const auto& v : series)
        if (v)
            present.push_back(*v);
    auto span = RideSeries::span(present, 0.005).value_or(std::pair<double, double> {0, 10});
    double lo = span.first, hi = span.second;
    // The axis covers at least 12 bins' worth, 120 W or 60 bpm, widened evenly to both sides. A
    // span of 190 to 210 W grows by 50 each way to 140 to 260, giving a floor of 140 and 13 bins.
    // Near zero the lower end stops at 0 and the upper end is set from it, so the width is kept.
    const double w = 12.0 * step;
    if (hi - lo < w) {
        lo = std::max(lo - (w - (hi - lo)) / 2, 0.0);
        hi = lo + w;
    }
    floor = std::max(0, step * static_cast<int>(std::floor(lo / step)));
    bins = std::max(static_cast<int>(std::trunc((hi - floor) / step)) + 1, 1);
    // Counting needs the floor and the bin count, so it cannot come before them.
    Counts all = count(0, series.size());
    whole = std::move(all.bins);
    wholeZones = std::move(all.zones);
    select(selection);
    if (heartRate)
        caption = StringTable::lookup("Minutes at each 5 bpm, coloured by heart rate zone.");
    else if (!cadence)
        caption = StringTable::lookup("Minutes at each 10 W, coloured by power zone.");
    else if (!ctx.analysis.coastingSeconds || *ctx.analysis.coastingSeconds < 1)
        caption = StringTable::lookup("Minutes at each 5 rpm while pedalling.");
    else
        caption = localizedText("Minutes at each 5 rpm while pedalling. Coasting: %@.", rideClockTime(*ctx.analysis.coastingSeconds));
}

RideHistogram::Counts RideHistogram::count(std::size_t from, std::size_t to) const
{
    Counts out;
    out.bins.assign(static_cast<std::size_t>(bins), 0);
    // One more zone than there are upper bounds, because the top zone has none.
    if (zones)
        out.zones.assign(static_cast<std::size_t>(bins), std::vector<int>(zones->upperBounds.size() + 1, 0));
    for (std::size_t s = from; s < to; ++s) {
        if (!series[s])
            continue;
        const double i = std::trunc((*series[s] - floor) / step);
        if (i < 0 || i >= bins)
            continue;
        const auto b = static_cast<std::size_t>(i);
        ++out.bins[b];
        if (zones)
            ++out.zones[b][static_cast<std::size_t>(zoneIndex(*series[s], *zones))];
    }
    return out;
}

void RideHistogram::select(std::optional<RideSecondRange> selection)
{
    if (!selection) {
        part.reset();
        partZones.reset();
        return;
    }
    const auto n = static_cast<int>(series.size());
    // The end is clamped against the clamped start, so a selection outside the ride or with its
    // ends reversed gives zero counts instead of a bad range.
    const int from = std::clamp(selection->start, 0, n);
    const int to = std::clamp(selection->end, from, n);
    Counts inside = count(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
    part = std::move(inside.bins);
    partZones = std::move(inside.zones);
}

int RideHistogram::zoneOf(int b) const
{
    const auto& seconds = wholeZones.at(static_cast<std::size_t>(b));
    // The search returns the first of equal maxima, which is what settles a tie for the lower
    // zone.
    const auto most = std::max_element(seconds.begin(), seconds.end());
    if (most != seconds.end() && *most > 0)
        return static_cast<int>(most - seconds.begin());
    // Bin 3 with a floor of 140 and steps of 10 is judged by 175 W.
    return zoneIndex(floor + b * step + step / 2.0, *zones);
}

std::optional<int> RideHistogram::bin(double x, const RideChartPlot& plot) const
{
    // Rounding down rather than towards zero keeps a pointer just left of the plot at −1 instead
    // of bin 0. A bin without seconds gives nothing, as if no bar were there.
    const int i = static_cast<int>(std::floor((x - plot.minX) / (plot.width / bins)));
    if (i >= 0 && i < bins && whole[static_cast<std::size_t>(i)] > 0)
        return i;
    return std::nullopt;
}

std::vector<RideChartTick> RideHistogram::xTicks(const RideChartPlot& plot) const
{
    const int s = heartRate || cadence ? 20 : 50;
    std::vector<RideChartTick> out;
    const int last = floor + (bins - 1) * step;
    // Starts at the first multiple of the tick distance at or above the floor: 130 with ticks of
    // 50 gives (130 + 49) / 50 = 3, so 150.
    for (int v = ((floor + s - 1) / s) * s; v <= last; v += s)
        out.push_back({plot.minX + (plot.width / bins) * (v - floor) / step, std::to_string(v) + " " + unit});
    return out;
}

double RideHistogram::top() const
{
    // A multiple of three minutes, so each third of the axis is a whole number of minutes and the
    // labels stand at the heights they read, counted from zero at the base.
    const int most = whole.empty() ? 0 : *std::max_element(whole.begin(), whole.end());
    // A tallest bin of 400 s gives 540, labelled 3m, 6m and 9m; an empty ride still gets 180.
    return std::max(std::ceil(most / 180.0) * 180, 180.0);
}

std::vector<RideChartTick> RideHistogram::yTicks(const RideChartPlot& plot) const
{
    const double t = top();
    std::vector<RideChartTick> out;
    for (double v : {t / 3, 2 * t / 3, t})
        out.push_back({plot.maxY() - v / t * plot.height, std::to_string(std::lround(v / 60)) + "m"});
    return out;
}

std::string RideHistogram::range(int b) const
{
    const int lo = floor + b * step;
    return std::to_string(lo) + "\u2013" + std::to_string(lo + step - 1) + " " + unit;
}

std::vector<RideSecondRange> RideHistogram::runs(int b) const
{
    const double lo = floor + b * step;
    std::vector<RideSecondRange> out;
    std::optional<int> start;
    // Goes one step past the last second, so a run that lasts to the end of the ride is closed
    // too.
    for (std::size_t s = 0; s <= series.size(); ++s) {
        const bool inside = s < series.size() && series[s] && *series[s] >= lo && *series[s] < lo + step;
        if (inside && !start)
            start = static_cast<int>(s);
        if (!inside && start) {
            const RideSecondRange r {*start, static_cast<int>(s)};
            // Gaps under 6 s are bridged: 10 to 20 and 25 to 30 become 10 to 30, while a gap of 6
            // s keeps them apart.
            if (!out.empty() && r.start - out.back().end < 6)
                out.back().end = r.end;
            else
                out.push_back(r);
            start.reset();
        }
    }
    return out;
}

} // namespace tarvik
