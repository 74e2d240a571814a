/*
 * Fills a metric card with its main value, an explanation and the two figures it comes from.
 * Variability and decoupling each fill the card and return; any other kind gets the efficiency
 * factor. Values are taken ready-made from the analysis, except the two halves behind decoupling,
 * which are worked out here.
 */
#include "ride/page/RideMetricContent.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/RideRangeStats.h"

#include <span>

namespace tarvik {

namespace {

const std::string dash = "\u2014";

std::string decimalOrDash(std::optional<double> value, int places)
{
    // Only an absent value becomes a dash; a zero is printed as a number.
    return value ? RideStat::decimal(*value, places) : dash;
}

std::string wattsText(std::optional<int> watts)
{
    return (watts ? std::to_string(*watts) : dash) + " W";
}

} // namespace

RideMetricContent::RideMetricContent(const DeskRideContext& ctx, RideWidgetKind kind)
{
    const RideAnalysis& a = ctx.analysis;
    if (kind == RideWidgetKind::variability) {
        value = decimalOrDash(a.variabilityIndex, 2);
        text = StringTable::lookup("Normalized over average power. Intervals lift it; a steady ride sits near 1.02.");
        sources = {{wattsText(a.normalizedPowerWatts), StringTable::lookup("Norm.")},
                   {wattsText(a.averagePowerWatts), StringTable::lookup("Average")}};
        return;
    }
    if (kind == RideWidgetKind::decoupling) {
        value = decimalOrDash(a.decoupling, 1);
        // The only kind that sets a unit here.
        unit = "%";
        text = StringTable::lookup("Power per heartbeat, first half against the second. Under 5% is steady.");
        const std::span<const RideRecord> records(ctx.ride.records);
        // With an odd count the second half gets the extra record: 601 split into 300 and 301. The
        // spans view the context's records without copying them.
        const std::size_t half = records.size() / 2;
        const auto first = RideRangeStats::efficiency(records.subspan(0, half));
        const auto second = RideRangeStats::efficiency(records.subspan(half));
        sources = {{decimalOrDash(first, 2) + " W/bpm", StringTable::lookup("First half")},
                   {decimalOrDash(second, 2) + " W/bpm", StringTable::lookup("Second half")}};
        return;
    }
    value = decimalOrDash(a.efficiencyFactor, 2);
    text = StringTable::lookup("Normalized power per heartbeat. Compare it across repeats of the same workout.");
    // The average heart rate comes from the ride's summary, unlike the watts beside it, which come
    // from the analysis.
    const auto& hr = ctx.ride.summary.averageHeartRateBPM;
    sources = {{wattsText(a.normalizedPowerWatts), StringTable::lookup("Norm.")},
               {(hr ? std::to_string(*hr) : dash) + " bpm", StringTable::lookup("Avg HR")}};
}

} // namespace tarvik
