/*
 * Computes the statistics under the profile chart and the small power line of a step card. The
 * strip's constructor settles the range and its texts first, then runs the statistics over that
 * range and appends the cells in display order. That order matters later, because shown trims from
 * the end when space is short. The spark works in two stages: make cuts out and smooths a step's
 * samples and fixes the vertical scale, and points maps them to a given size, so a resize needs
 * only the second stage.
 */
#include "ride/page/RideRangeStrip.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/RideRangeStats.h"
#include "ride/analysis/RideSeries.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

const std::string dash = "\u2014";

RideRangeStrip::Cell cell(std::string title, std::string value, std::optional<std::string> unit, int rank,
                          std::optional<RidePageInk> ink = std::nullopt)
{
    // A dash stands for a missing value, so its unit is dropped rather than shown after it.
    if (value == dash)
        unit.reset();
    return {std::move(title), std::move(value), std::move(unit), ink, rank};
}

std::string maximum(std::optional<int> v)
{
    return v ? std::to_string(*v) : dash;
}

} // namespace

RideRangeStrip::RideRangeStrip(const DeskRideContext& ctx, const std::optional<RidePageSelection>& selection, bool picksBlocks)
{
    const auto& records = ctx.ride.records;
    if (!selection) {
        whole = true;
        // The end is exclusive: 3600 records give the range 0 to 3600.
        range = {0, static_cast<int>(records.size())};
        eyebrow = StringTable::lookup("Whole ride");
        title = StringTable::lookup(picksBlocks ? "Click or drag" : "Drag to select");
    } else {
        whole = false;
        range = selection->range;
        eyebrow = StringTable::lookup("Selection");
        title = selection->title ? *selection->title : StringTable::lookup("Custom range");
    }
    span = rideClockTime(range.start) + " \u2013 " + rideClockTime(range.end);
    const RideRangeStats stats(records, range.start, range.end);
    // Which cells appear depends on the whole ride, not on the range, so the row keeps its layout
    // as the selection moves. Only the target cell below depends on the selection.
    const bool power = ctx.analysis.averagePowerWatts.has_value();
    const bool heart = ctx.analysis.maxHeartRateBPM.has_value();
    const bool cadence = ctx.analysis.averageCadenceRPM.has_value();
    cells.push_back(cell(StringTable::lookup("Time"), rideClockTime(stats.seconds), std::nullopt, 0));
    if (power)
        cells.push_back(cell(StringTable::lookup("Avg power"), DeskRideFormat::whole(stats.averagePowerWatts), "W", 0));
    if (selection && selection->targetWatts && *selection->targetWatts >= 1 && stats.averagePowerWatts) {
        const double share = *stats.averagePowerWatts / *selection->targetWatts;
        // Up to about 5% either side of the target counts as on target: 194 W of 200 W gives 0.97
        // and the ok ink, 184 W gives 0.92 and the warning ink.
        const auto ink = RidePageInk::of(std::fabs(share - 1) <= 0.05 ? RidePageInk::Role::ok : RidePageInk::Role::warning);
        cells.push_back(cell(StringTable::lookup("Of target"), DeskRideFormat::whole(share * 100), "%", 0, ink));
    }
    if (power)
        cells.push_back(cell(StringTable::lookup("Norm. power"), DeskRideFormat::whole(stats.normalizedPowerWatts), "W", 0));
    if (heart)
        cells.push_back(cell(StringTable::lookup("Avg HR"), DeskRideFormat::whole(stats.averageHeartRateBPM), "bpm", 0));
    if (cadence)
        cells.push_back(cell(StringTable::lookup("Cadence"), DeskRideFormat::whole(stats.averageCadenceRPM), "rpm", 0));
    if (power && heart)
        cells.push_back(cell(StringTable::lookup("Pw:HR"), stats.decoupling ? RideStat::decimal(*stats.decoupling, 1) : dash, "%", 0));
    if (power)
        cells.push_back(cell(StringTable::lookup("Max power"), maximum(stats.maxPowerWatts), "W", 1));
    if (heart)
        cells.push_back(cell(StringTable::lookup("Max HR"), maximum(stats.maxHeartRateBPM), "bpm", 1));
    if (power)
        cells.push_back(cell(StringTable::lookup("Energy"), DeskRideFormat::whole(stats.energyKilojoules), "kJ", 1));
}

std::vector<RideRangeStrip::Cell> RideRangeStrip::shown(double width) const
{
    // Reserves 150 for the rest of the strip and 84 per cell: a width of 800 gives 7 cells, 600
    // gives 5. The minimum of 4 also keeps a narrow strip from casting a negative number to an
    // unsigned type.
    const auto n = static_cast<std::size_t>(std::max(std::floor((width - 150) / 84), 4.0));
    if (n >= cells.size())
        return cells;
    // Secondary cells leave together, even if some would fit. Main cells are then cut from the
    // end, so the time always remains.
    std::vector<Cell> main;
    for (const auto& c : cells)
        if (c.rank == 0)
            main.push_back(c);
    if (main.size() > n)
        main.resize(n);
    return main;
}

std::optional<RideStepSpark> RideStepSpark::make(const std::vector<RideRecord>& records, const RideStep& step)
{
    const int count = static_cast<int>(records.size());
    // Limits the step to the records at hand, so the iterators below stay in range; a step wholly
    // outside them yields no spark.
    const int from = std::clamp(std::max(step.start, 0), 0, count);
    const int to = std::clamp(step.end, 0, count);
    if (to <= from)
        return std::nullopt;
    // Smoothing sees the step's own records only, so neighbouring steps don't bleed into its ends.
    const std::vector<RideRecord> slice(records.begin() + from, records.begin() + to);
    RideStepSpark spark;
    spark.watts = RideSeries::smoothed(RideSeries::power(slice), 5);
    spark.target = step.targetFromWatts.value_or(0);
    std::vector<double> values;
    for (const auto& w : spark.watts)
        if (w)
            values.push_back(*w);
    // With the target among the values, a step that has a target but no power samples still gets a
    // scale.
    if (spark.target > 0)
        values.push_back(spark.target);
    if (values.empty())
        return std::nullopt;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // For a target of 250 W and samples from 210 to 280 W the floor is 200 and the top 280.
    // Without a target the first term is 0, so the floor is 0 unless a sample is negative.
    spark.floor = std::min(0.8 * spark.target, *low);
    spark.top = std::max(1.08 * spark.target, *high);
    if (step.fadeFraction)
        spark.fadeIndex = (step.end - step.start) * 3 / 4;
    return spark;
}

std::vector<RideStepSpark::Point> RideStepSpark::points(double width, double height) const
{
    std::vector<Point> out;
    const double n = static_cast<double>(watts.size());
    // Dividing by n - 1 puts the last sample at the full width; a single sample would otherwise
    // divide by zero.
    const double span = n > 1 ? n - 1 : 1;
    // Takes every second sample. Missing ones are skipped without a break, so a line through the
    // points bridges the gap.
    for (std::size_t i = 0; i < watts.size(); i += 2) {
        if (!watts[i])
            continue;
        // Flips the axis so that higher power has a smaller y: at height 40, floor 200 and top
        // 280, 240 W lands at 20. The minimum of 1 guards a flat scale.
        out.push_back({width * static_cast<double>(i) / span, height - height * (*watts[i] - floor) / std::max(top - floor, 1.0)});
    }
    return out;
}

} // namespace tarvik
