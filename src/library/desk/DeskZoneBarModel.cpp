/*
 * Turns seconds per zone into the bar's segments in two passes. The first drops zones under one
 * second and fills in share, label and help. The second needs the finished list, because the whole
 * percents are settled between all segments together.
 */
#include "library/desk/DeskZoneBarModel.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tarvik {

DeskZoneBarModel::DeskZoneBarModel(const std::vector<double>& durations, const std::vector<std::string>& names)
{
    // The total includes zones too short to show, so the visible shares may add up to slightly
    // less than 1.
    const double total = std::accumulate(durations.begin(), durations.end(), 0.0);
    const double divisor = total > 1.0 ? total : 1.0;
    for (std::size_t i = 0; i < durations.size(); ++i) {
        const double seconds = durations[i];
        if (!(seconds >= 1.0))
            continue;
        Segment segment;
        // Index and label keep the zone's own place: if the first zone is dropped, the next is
        // still "Z2".
        segment.index = static_cast<int>(i);
        segment.seconds = seconds;
        segment.share = seconds / divisor;
        segment.label = localizedTextWithComment("Z%lld", "Training zone chip: Z and the zone number",
                                                 static_cast<long long>(i + 1));
        const std::string name = names.empty() ? std::string() : names[std::min(i, names.size() - 1)];
        segment.help = localizedText("%@ \u00B7 %@", name, rideClockTime(seconds));
        segments.push_back(std::move(segment));
    }
    // Whole percents that add up as the shares do (to 100 when every zone shows): each share's
    // whole part, then the points left over to the largest remainders, earlier zones first.
    std::vector<long long> whole(segments.size());
    double exact = 0;
    long long given = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        exact += segments[i].share * 100.0;
        whole[i] = static_cast<long long>(std::floor(segments[i].share * 100.0));
        given += whole[i];
    }
    std::vector<std::size_t> order(segments.size());
    std::iota(order.begin(), order.end(), std::size_t {0});
    // The sort is stable, so equal remainders stay in zone order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return segments[a].share * 100.0 - static_cast<double>(whole[a]) > segments[b].share * 100.0 - static_cast<double>(whole[b]);
    });
    // Three equal zones have 33.33 each: the whole parts give 99, the exact sum rounds to 100, and
    // the one point left makes them 34, 33 and 33.
    long long left = static_cast<long long>(std::round(exact)) - given;
    for (std::size_t k = 0; k < order.size() && left > 0; ++k, --left)
        ++whole[order[k]];
    for (std::size_t i = 0; i < segments.size(); ++i)
        segments[i].percent = localizedText("%lld %%", whole[i]);
}

} // namespace tarvik
