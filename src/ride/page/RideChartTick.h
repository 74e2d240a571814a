#pragma once

#include <string>

namespace tarvik {

// The plot rectangle of a ride page chart, in points, y growing downwards.
struct RideChartPlot {
    double minX = 0;
    double minY = 0;
    double width = 1;
    double height = 1;
    double maxX() const { return minX + width; }
    double maxY() const { return minY + height; }
};

// One axis tick: its position in the plot's coordinates (x or y) and its label.
struct RideChartTick {
    double position = 0;
    std::string label;
    bool operator==(const RideChartTick&) const = default;
};

} // namespace tarvik
