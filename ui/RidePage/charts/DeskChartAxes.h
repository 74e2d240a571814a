#pragma once

#include "ride/page/RideChartTick.h"

#include <QFont>
#include <QRectF>

#include <vector>

class QPainter;

namespace tarvik {

// The grid of the page's canvas charts: a full-width hairline and a right-aligned label per y
// tick, a centred label 12 pt under the plot per x tick; mono medium 10 pt labels in ink3.
// Every tick given is drawn, inside the plot or not.
struct DeskChartAxes {
    static void grid(QPainter& painter, const RideChartPlot& plot, const std::vector<RideChartTick>& xs,
                     const std::vector<RideChartTick>& ys, bool dark);
    static QFont labelFont(); // GeistMono-Medium 10
    static QFont font(int weight, bool mono, double size);
    enum class Anchor { leading, centre, trailing };
    // Draws one line of text with its anchor point at (x, y), vertically centred on y.
    static void text(QPainter& painter, const QString& text, double x, double y, Anchor anchor);
    static QRectF rect(const RideChartPlot& plot) { return {plot.minX, plot.minY, plot.width, plot.height}; }
};

} // namespace tarvik
