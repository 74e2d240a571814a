/*
 * Holds copies of the ride and best curves with the axis limits derived from them, so positions,
 * ticks and gaps all share one scale. The limits are set once at construction; changing a curve
 * afterwards does not update them.
 */
#pragma once

#include "ride/analysis/RideCurvePoint.h"
#include "ride/analysis/RidePowerCurveComparison.h"
#include "ride/page/RideChartTick.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The logarithmic scale of the power-curve chart and its comparison with the 90-day best.
struct RidePowerCurveScale {
    static constexpr int marked[] = {5, 60, 300, 1200};

    struct Gap {
        double best = 0;
        std::string text;
        // Also true when the rounded difference is zero.
        bool above = false;
        bool operator==(const Gap&) const = default;
    };

    std::vector<RideCurvePoint> ride;
    std::vector<RideCurvePoint> best;
    // Seconds at the right edge of the plot.
    double longest = 60;
    // Watts at the upper edge, a multiple of 100.
    double top = 100;

    explicit RidePowerCurveScale(const RidePowerCurveComparison& comparison);

    double x(double seconds, const RideChartPlot& plot) const;
    std::optional<RideCurvePoint> nearest(double x, const RideChartPlot& plot) const;
    std::string caption() const;
    std::vector<RideChartTick> xTicks(const RideChartPlot& plot) const;
    // Every 100 W from 100 through the top.
    std::vector<RideChartTick> yTicks(const RideChartPlot& plot) const;
    double y(double watts, const RideChartPlot& plot) const;
    std::optional<Gap> gap(const RideCurvePoint& point) const;
};

} // namespace tarvik
