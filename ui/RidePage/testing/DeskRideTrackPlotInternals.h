#pragma once

#include "RidePage/charts/DeskRideTrackPlot.h"

#include <QPointF>

namespace tarvik {

// What the tests read inside DeskRideTrackPlot: where its view draws a recorded second.
struct DeskRideTrackPlotInternals {
    // The view point of a recorded second; the origin without a track.
    static QPointF pointOf(const DeskRideTrackPlot& plot, int second) { return plot.pointOf(second); }
};

} // namespace tarvik
