/*
 * Fits the scatter of power against heart rate to a chart size and finds the dot under the
 * pointer. Everything starts in make, which sets the trimmed spans, the axis ends and the visible
 * dots; the other methods only read them. Both nearest and the ticks go through x and y, so hit
 * tests and labels share one mapping with the dots.
 */
#include "ride/page/RideScatterFrame.h"

#include <cmath>

namespace tarvik {

std::optional<RideScatterFrame> RideScatterFrame::make(const std::vector<RideScatterPoint>& points, double width,
                                                       double height)
{
    std::vector<double> w, h;
    for (const auto& p : points) {
        w.push_back(p.watts);
        h.push_back(p.bpm);
    }
    const auto watts = RideSeries::span(std::move(w), 0.005);
    const auto beats = RideSeries::span(std::move(h), 0.005);
    if (!watts || !beats)
        return std::nullopt;
    RideScatterFrame f;
    f.plot = {34, 6, width - 40, height - 28};
    f.watts = *watts;
    f.beats = *beats;
    // Spans of 112 to 287 W and 96 to 171 bpm give axes of 100 to 300 and 90 to 180.
    f.w0 = 50 * std::floor(watts->first / 50);
    f.w1 = 50 * std::ceil(watts->second / 50);
    f.h0 = 10 * std::floor(beats->first / 10);
    f.h1 = 10 * std::ceil(beats->second / 10);
    // A dot must lie inside both spans, so an outlier in either value is left out and can't be
    // hit.
    for (const auto& p : points)
        if (p.watts >= watts->first && p.watts <= watts->second && p.bpm >= beats->first && p.bpm <= beats->second)
            f.visible.push_back(p);
    return f;
}

double RideScatterFrame::x(double v) const
{
    // The minimum of 1 covers equal axis ends, as when the power is 200 W throughout: the dots
    // then sit at the left edge.
    return plot.minX + (v - w0) / std::max(w1 - w0, 1.0) * plot.width;
}

double RideScatterFrame::y(double v) const
{
    return plot.maxY() - (v - h0) / std::max(h1 - h0, 1.0) * plot.height;
}

std::optional<RideScatterPoint> RideScatterFrame::nearest(double px, double py) const
{
    std::optional<RideScatterPoint> best;
    double distance = 0;
    for (const auto& p : visible) {
        // Distance is measured in chart units, not in watts and bpm, so both axes weigh as they
        // appear.
        const double d = std::hypot(x(p.watts) - px, y(p.bpm) - py);
        if (!best || d < distance) {
            best = p;
            distance = d;
        }
    }
    if (best && distance <= 14)
        return best;
    return std::nullopt;
}

std::vector<RideChartTick> RideScatterFrame::xTicks() const
{
    std::vector<RideChartTick> out;
    for (double v = w0; v <= w1 + 1e-9; v += 50)
        out.push_back({x(v), std::to_string(static_cast<long long>(std::llround(v))) + " W"});
    return out;
}

std::vector<RideChartTick> RideScatterFrame::yTicks() const
{
    // Aims at about four steps in whole tens: a range of 90 gives 20, and a range of 10 rounds to
    // 0 and is raised to 10.
    const double step = std::max(10.0 * std::round((h1 - h0) * 0.25 / 10), 10.0);
    std::vector<RideChartTick> out;
    for (double v = h0; v <= h1 + 1e-9; v += step)
        out.push_back({y(v), std::to_string(static_cast<long long>(std::llround(v)))});
    return out;
}

} // namespace tarvik
