/*
 * Turns a mini trace into bars and polylines in canvas points, both on one vertical scale. The
 * bars are built first, and blocks-only drawing stops there. Without a usable trace it returns
 * early with just the dashed flag and base line set.
 */
#include "ride/page/RideMiniProfileGeometry.h"

#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHistoryTexts.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

RideMiniProfileGeometry RideMiniProfileGeometry::make(const std::optional<RideMiniTrace>& trace, const TrainingZoneSet& zones,
                                                      double width, double height, double scale, bool blocksOnly)
{
    RideMiniProfileGeometry g;
    // Written as a negated test so that a NaN peak also takes the dashed path.
    if (!trace || !(trace->peak > 0)) {
        g.dashed = true;
        g.baseline = height - 2;
        return g;
    }
    const double s = std::max(scale, 1.0);
    const double top = std::max(1.06 * trace->peak, 1.5 * zones.reference.value_or(0));
    // Negative and NaN values land on the bottom edge; values above the top are cut to full
    // height.
    const auto y = [&](double v) {
        const double f = v / top;
        return height * (f >= 0 ? 1 - std::min(f, 1.0) : 1.0);
    };
    const auto slices = blocksOnly ? RideHistoryTexts::blocks(*trace, zones) : trace->targets;
    const std::size_t n = slices.size();
    const double w = width / static_cast<double>(std::max<std::size_t>(n, 1));
    for (std::size_t i = 0; i < n; ++i) {
        const auto& t = slices[i];
        if (!t)
            continue;
        // Pixel-aligned edges: neighbouring bars touch, a slice thinner than a pixel draws nothing.
        const double x0 = std::round(w * static_cast<double>(i) * s) / s;
        // With width 50, scale 1 and 120 slices, slice 0 ends at round(0.42) = 0 and is dropped,
        // while slice 1 runs from 0 to round(0.83) = 1.
        const double x1 = std::round(w * static_cast<double>(i + 1) * s) / s;
        if (x0 < x1)
            g.bars.push_back({x0, x1, y(*t), zoneIndex(*t, zones)});
    }
    if (blocksOnly)
        return g;
    for (const auto& run : trace->power) {
        std::vector<Point> line;
        line.reserve(run.size());
        for (const auto& p : run)
            line.push_back({width * p.time, y(p.watts)});
        if (!line.empty())
            g.lines.push_back(std::move(line));
    }
    return g;
}

} // namespace tarvik
