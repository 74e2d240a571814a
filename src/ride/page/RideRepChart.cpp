/*
 * Builds a heart-rate chart with one equal slot per point and answers where things lie in it. The
 * two factories turn the analysis into points and pass them to the constructor, which derives the
 * bpm scale from both values of each point. The position, tick and hit-test methods then read that
 * scale and the number of points, so changing the points afterwards leaves the scale stale. The
 * style decides only the wording and inks of the legend and the hover rows here.
 */
#include "ride/page/RideRepChart.h"

#include "foundation/StringTable.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Cuts toward zero instead of rounding: 151.9 becomes 151.
std::string wholeText(double v)
{
    return std::to_string(static_cast<long long>(std::trunc(v)));
}

} // namespace

RideRepChart::RideRepChart(std::vector<Point> list, Style s)
    : points(std::move(list)), style(s)
{
    std::vector<double> values;
    // Reads the member, since the parameter has already been moved from.
    for (const auto& p : points) {
        values.push_back(p.main);
        if (p.other)
            values.push_back(*p.other);
    }
    // Without points the default scale declared for low and high stays in force.
    if (values.empty())
        return;
    const auto [smallest, largest] = std::minmax_element(values.begin(), values.end());
    // Leaves at least 4 bpm beyond the extremes and widens to multiples of 5: 142 to 171 gives 135
    // to 175.
    high = std::ceil((*largest + 4) / 5) * 5;
    low = std::floor((*smallest - 4) / 5) * 5;
    // The bounds are multiples of 5 at least 8 apart, so just a range of 10 gets here. Values all
    // at 150 give 145 to 155, then h = 3 and a scale of 142 to 158.
    if (high - low < 15) {
        const double h = std::ceil((15 - (high - low)) * 0.5);
        low -= h;
        high += h;
    }
}

RideRepChart RideRepChart::byInterval(const RideAnalysis& analysis)
{
    std::vector<Point> out;
    // Intervals without an average heart rate get no slot, so a point's index can differ from its
    // interval's place; the label uses the stored number instead.
    for (const auto& s : analysis.intervals())
        if (s.averageHeartRateBPM)
            out.push_back({s.start, s.number.value_or(0), static_cast<double>(*s.averageHeartRateBPM), s.maxHeartRateBPM ? std::optional<double>(*s.maxHeartRateBPM) : std::nullopt, {s.start, s.end}, s.averagePowerWatts});
    return RideRepChart(std::move(out), Style::climb);
}

RideRepChart RideRepChart::recovery(const RideAnalysis& analysis)
{
    std::vector<Point> out;
    // The range covers the minute after the interval, not the interval itself, and the id is the
    // second at which it ends.
    for (const auto& r : analysis.recoveries)
        out.push_back({r.end, r.number, static_cast<double>(r.peakBPM), static_cast<double>(r.afterBPM), {r.end, r.end + 60}, std::nullopt});
    return RideRepChart(std::move(out), Style::band);
}

std::optional<int> RideRepChart::index(double x, const RideChartPlot& plot) const
{
    // The width is tested before it is used as a divisor below.
    if (plot.width <= 0 || x < plot.minX || x > plot.maxX() || points.empty())
        return std::nullopt;
    const int n = static_cast<int>(points.size());
    // With 4 points over a width of 200, an offset of 130 gives 2.6 and so index 2. The right edge
    // gives 4, which the limit brings back to 3.
    return std::min(static_cast<int>(std::trunc((x - plot.minX) / plot.width * n)), n - 1);
}

std::vector<RideChartTick> RideRepChart::xTicks(const RideChartPlot& plot) const
{
    std::vector<RideChartTick> out;
    const double n = static_cast<double>(points.size());
    // Labels stand at slot centres, matching x().
    for (std::size_t i = 0; i < points.size(); ++i)
        out.push_back({plot.minX + (static_cast<double>(i) + 0.5) / n * plot.width, std::to_string(points[i].number)});
    return out;
}

double RideRepChart::x(int i, const RideChartPlot& plot) const
{
    return plot.minX + plot.width * (i + 0.5) / std::max<double>(static_cast<double>(points.size()), 1);
}

double RideRepChart::y(double bpm, const RideChartPlot& plot) const
{
    // Low lies at the bottom edge, and a higher bpm gives a smaller y.
    return plot.maxY() - (bpm - low) / std::max(high - low, 1.0) * plot.height;
}

std::vector<RideChartTick> RideRepChart::yTicks(const RideChartPlot& plot) const
{
    const double step = high - low > 30 ? 10 : 5;
    std::vector<RideChartTick> out;
    // The small tolerance keeps the top line despite rounding in the sum. On a scale of 142 to 158
    // the lines are 142, 147, 152 and 157, so the top need not carry one.
    for (double v = low; v <= high + 1e-9; v += step)
        out.push_back({y(v, plot), wholeText(v)});
    return out;
}

std::vector<RideRepChart::LegendEntry> RideRepChart::legend() const
{
    using R = RidePageInk::Role;
    if (style == Style::band)
        return {{StringTable::lookup("End of interval"), RidePageInk::of(R::heartRate), false},
                {StringTable::lookup("A minute later"), RidePageInk::of(R::ok), false}};
    return {{StringTable::lookup("Average"), RidePageInk::of(R::heartRate), false},
            {StringTable::lookup("Highest"), RidePageInk::of(R::ink3), false},
            {localizedText("Interval %lld", 1LL), RidePageInk::of(R::ink3), true}};
}

std::vector<RideRepChart::HoverRow> RideRepChart::hover(const Point& p) const
{
    using R = RidePageInk::Role;
    std::vector<HoverRow> out;
    if (style == Style::band) {
        out.push_back({RidePageInk::of(R::heartRate), StringTable::lookup("End of interval"), wholeText(p.main) + " bpm"});
        if (p.other) {
            out.push_back({RidePageInk::of(R::ok), StringTable::lookup("A minute later"), wholeText(*p.other) + " bpm"});
            // A heart rate that rose after the interval reads as a plain rise rather than a minus.
            const double drop = p.main - *p.other;
            // The sign is written separately and the number passed on without it: 168 to 140 reads
            // as minus 28, 150 to 153 as +3.
            out.push_back({std::nullopt, StringTable::lookup("Drop"),
                           (drop >= 0 ? "\u2212" + wholeText(drop) : "+" + wholeText(-drop)) + " bpm"});
        }
        return out;
    }
    out.push_back({RidePageInk::of(R::heartRate), StringTable::lookup("Average"), wholeText(p.main) + " bpm"});
    if (p.other)
        out.push_back({RidePageInk::of(R::ink3), StringTable::lookup("Highest"), wholeText(*p.other) + " bpm"});
    if (p.watts)
        out.push_back({std::nullopt, StringTable::lookup("Power"), std::to_string(*p.watts) + " W"});
    return out;
}

} // namespace tarvik
