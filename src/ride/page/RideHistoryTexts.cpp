/*
 * Turns ride summaries into the spoken label and the three figures of a history row, and a ride's
 * power trace into the flat blocks of its small profile. The texts and the blocks share no state.
 * Missing values are worded in the label and dashed in the figures.
 */
#include "ride/page/RideHistoryTexts.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

std::string roundedTSS(double tss)
{
    // A value that is not finite has no whole number to print, so it reads as 0.
    return std::isfinite(tss) ? DeskRideFormat::whole(tss) : "0";
}

} // namespace

std::string RideHistoryTexts::rowLabel(const RideSummary& ride, const std::string& dateLabel, bool needsReview)
{
    std::vector<std::string> parts {ride.name, dateLabel, rideTimeLabel(ride.duration)};
    parts.push_back(ride.averagePowerWatts ? localizedText("average %lld watts", static_cast<long long>(*ride.averagePowerWatts))
                                           : StringTable::lookup("no power data"));
    if (ride.tss)
        parts.push_back(roundedTSS(*ride.tss) + " TSS");
    if (ride.isSimulation)
        parts.push_back(StringTable::lookup("simulation", "Accessibility: ride was simulated"));
    if (needsReview)
        parts.push_back(StringTable::lookup("needs review", "Accessibility: ride needs review"));
    std::string out;
    for (const auto& p : parts) {
        // The separator depends on the text so far, so an empty ride name leaves no leading comma.
        if (!out.empty())
            out += ", ";
        out += p;
    }
    return out;
}

std::vector<std::string> RideHistoryTexts::statLabels()
{
    // The order matters: the figures pick their headers by position.
    return {StringTable::lookup("TIME", "Ride duration column header, uppercase"), "TSS",
            StringTable::lookup("AVG W", "Average power column header, uppercase")};
}

std::vector<std::pair<std::string, std::string>> RideHistoryTexts::stats(const RideSummary& ride)
{
    const auto labels = statLabels();
    return {{rideTimeLabel(ride.duration), labels[0]},
            {ride.tss ? roundedTSS(*ride.tss) : "\u2014", labels[1]},
            {ride.averagePowerWatts ? std::to_string(*ride.averagePowerWatts) : "\u2014", labels[2]}};
}

std::vector<std::optional<double>> RideHistoryTexts::blocks(const RideMiniTrace& trace, const TrainingZoneSet& zones)
{
    // A single target anywhere is enough to draw the targets as they are, without any flattening.
    if (std::any_of(trace.targets.begin(), trace.targets.end(), [](const auto& t) { return t.has_value(); }))
        return trace.targets;
    constexpr int n = RideMiniTrace::slices;
    std::vector<std::optional<double>> slices(n);
    for (const auto& run : trace.power) {
        // Starts afresh for each run, so the gap between two runs stays empty. Inside a run,
        // skipped slices take the last watts: 150 W in slice 10 and the next point in slice 14
        // fill 11 to 13 with 150.
        std::optional<int> previous;
        double previousWatts = 0;
        for (const auto& p : run) {
            // A time of 1 would land in slice 120, so it is held to 119. When several points share
            // a slice, the last one counts.
            const int i = std::clamp(static_cast<int>(std::floor(p.time * n)), 0, n - 1);
            if (previous && i > *previous + 1)
                for (int k = *previous + 1; k < i; ++k)
                    slices[static_cast<std::size_t>(k)] = previousWatts;
            slices[static_cast<std::size_t>(i)] = p.watts;
            previous = i;
            previousWatts = p.watts;
        }
    }
    const auto zoneOf = [&](int i) { return zoneIndex(*slices[static_cast<std::size_t>(i)], zones); };
    const auto filled = [&](int i) { return i < n && slices[static_cast<std::size_t>(i)].has_value(); };
    int s = 0;
    while (s < n) {
        if (!filled(s)) {
            ++s;
            continue;
        }
        const int k = zoneOf(s);
        int end = s + 1;
        while (end < n && filled(end)) {
            const int z = zoneOf(end);
            // A jump of two zones or more ends the block at once. A neighbouring zone ends it only
            // when it holds for three slices: zones 2 2 3 2 stay one block, while 2 2 3 3 3 splits
            // before the first 3.
            if (std::abs(z - k) >= 2)
                break;
            if (z != k && end + 2 <= n - 1 && filled(end + 1) && filled(end + 2) && zoneOf(end + 1) == z && zoneOf(end + 2) == z)
                break;
            ++end;
        }
        double sum = 0;
        for (int j = s; j < end; ++j)
            sum += *slices[static_cast<std::size_t>(j)];
        const double mean = sum / (end - s);
        // Overwriting in place is harmless to the scan, which goes on at the block's end and does
        // not read these slices again.
        for (int j = s; j < end; ++j)
            slices[static_cast<std::size_t>(j)] = mean;
        s = end;
    }
    return slices;
}

} // namespace tarvik
