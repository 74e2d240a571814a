/*
 * Maps durations and watts to plot positions for a ride's power curve and its best curve. The
 * constructor fixes the two limits, `longest` and `top`, from both curves, and the axis, tick and
 * lookup methods read them without changing anything. Hovering uses nearest() to find a ride
 * point, which gap() can then compare with the best curve.
 */
#include "ride/page/RidePowerCurveScale.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

// Takes the last point of a curve as its longest duration, so both curves must be sorted by rising
// seconds.
RidePowerCurveScale::RidePowerCurveScale(const RidePowerCurveComparison& comparison)
    : ride(comparison.ride), best(comparison.best)
{
    // Both curves: the longer of the two; one curve: at least a minute; none: a minute.
    if (!ride.empty() && !best.empty())
        longest = std::max(ride.back().seconds, best.back().seconds);
    else if (!ride.empty() || !best.empty())
        longest = std::max((ride.empty() ? best : ride).back().seconds, 60);
    else
        longest = 60;
    double most = 0;
    for (const auto* curve : {&ride, &best})
        for (const auto& p : *curve)
            most = std::max(most, p.watts);
    // Adds 10% headroom and rounds up to a full 100: 640 W gives 704, so the top is 800. The
    // minimum of 100 keeps y() from dividing by zero when the curves are empty.
    top = std::max(std::ceil(most * 1.1 / 100) * 100, 100.0);
}

double RidePowerCurveScale::x(double seconds, const RideChartPlot& plot) const
{
    const double l = std::log(longest);
    // With `longest` at 3600, 60 seconds lands exactly halfway. Durations under a second are
    // clamped to the left edge, and a `longest` of 1, whose logarithm is zero, puts everything
    // there.
    return plot.minX + plot.width * (l > 0 ? std::log(std::max(seconds, 1.0)) / l : 0);
}

std::optional<RideCurvePoint> RidePowerCurveScale::nearest(double px, const RideChartPlot& plot) const
{
    std::optional<RideCurvePoint> found;
    double distance = 0;
    for (const auto& p : ride) {
        // Distance is measured in plot units, not seconds, so the result follows the logarithmic
        // axis. On a tie the earlier point stays.
        const double d = std::fabs(x(p.seconds, plot) - px);
        if (!found || d < distance) {
            found = p;
            distance = d;
        }
    }
    return found;
}

std::string RidePowerCurveScale::caption() const
{
    return StringTable::lookup(best.empty() ? "Your best average power for every duration in this ride."
                                            : "This ride against your best of the last 90 days, at every duration.");
}

std::vector<RideChartTick> RidePowerCurveScale::xTicks(const RideChartPlot& plot) const
{
    std::vector<RideChartTick> out;
    for (int d : {1, 5, 15, 60, 300, 1200, 3600}) {
        if (d > longest)
            continue;
        const std::string label = d < 60 ? std::to_string(d) + "s" : d >= 3600 ? std::to_string(d / 3600) + "h"
                                                                               : std::to_string(d / 60) + "m";
        out.push_back({x(d, plot), label});
    }
    return out;
}

double RidePowerCurveScale::y(double watts, const RideChartPlot& plot) const
{
    return plot.maxY() - plot.height * watts / top;
}

std::vector<RideChartTick> RidePowerCurveScale::yTicks(const RideChartPlot& plot) const
{
    std::vector<RideChartTick> out;
    for (int w = 100; w <= top + 1e-9; w += 100)
        out.push_back({y(w, plot), std::to_string(w)});
    return out;
}

std::optional<RidePowerCurveScale::Gap> RidePowerCurveScale::gap(const RideCurvePoint& point) const
{
    // Needs a best point of exactly the same duration; nothing is interpolated between neighbours.
    const auto found = std::find_if(best.begin(), best.end(), [&](const auto& b) { return b.seconds == point.seconds; });
    if (found == best.end())
        return std::nullopt;
    // Rounded before the sign is tested, so 0.4 W below the best still reads as a match and counts
    // as `above`.
    const long long d = std::llround(point.watts - found->watts);
    std::string text = d > 0   ? localizedText("%lld W above your best", d)
                       : d < 0 ? localizedText("%lld W below your best", -d)
                               : StringTable::lookup("Matches your best");
    return Gap {found->watts, std::move(text), d >= 0};
}

} // namespace tarvik
