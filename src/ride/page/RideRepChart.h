#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/page/RideChartTick.h"
#include "ride/page/RidePageInk.h"
#include "ride/analysis/RideSeries.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Heart rate per interval: average and highest per work interval, or the heart rate at the end of
// each interval and a minute later.
struct RideRepChart {
    enum class Style { climb, band };
    struct Point {
        int id = 0;
        int number = 0;
        double main = 0;
        std::optional<double> other;
        RideSecondRange range;
        std::optional<int> watts;
        bool operator==(const Point&) const = default;
    };
    struct LegendEntry {
        std::string label;
        RidePageInk ink;
        bool faint = false;
        bool operator==(const LegendEntry&) const = default;
    };
    struct HoverRow {
        std::optional<RidePageInk> ink;
        std::string label;
        std::string value;
        bool operator==(const HoverRow&) const = default;
    };

    std::vector<Point> points;
    Style style = Style::climb;
    double low = 95;
    double high = 185;

    RideRepChart(std::vector<Point> points, Style style);
    static RideRepChart byInterval(const RideAnalysis& analysis);
    static RideRepChart recovery(const RideAnalysis& analysis);

    std::optional<int> index(double x, const RideChartPlot& plot) const;
    std::vector<RideChartTick> xTicks(const RideChartPlot& plot) const;
    // Value lines from low to high, every 10 bpm over a range wider than 30, else every 5.
    std::vector<RideChartTick> yTicks(const RideChartPlot& plot) const;
    double x(int index, const RideChartPlot& plot) const;
    double y(double bpm, const RideChartPlot& plot) const;
    std::vector<LegendEntry> legend() const;
    std::vector<HoverRow> hover(const Point& point) const;
};

} // namespace tarvik
