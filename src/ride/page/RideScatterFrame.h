#pragma once

#include "ride/analysis/RideSeries.h"
#include "ride/page/RideChartTick.h"

#include <optional>
#include <utility>
#include <vector>

namespace tarvik {

// The scales of the power against heart-rate scatter for one chart size: the spans of the dots
// with half a percent cut at each end, the axes widened to whole 50 W and 10 bpm, and the dots
// that stay inside the spans.
struct RideScatterFrame {
    RideChartPlot plot;
    std::pair<double, double> watts;
    std::pair<double, double> beats;
    double w0 = 0, w1 = 0, h0 = 0, h1 = 0;
    std::vector<RideScatterPoint> visible;

    // None without points.
    static std::optional<RideScatterFrame> make(const std::vector<RideScatterPoint>& points, double width, double height);

    double x(double watts) const;
    double y(double bpm) const;
    // The visible dot nearest to a point, within 14 pt; the earlier second on a tie.
    std::optional<RideScatterPoint> nearest(double px, double py) const;
    std::vector<RideChartTick> xTicks() const;
    std::vector<RideChartTick> yTicks() const;
};

} // namespace tarvik
