#pragma once

#include "RidePage/DeskRideTrackPlot.h"

#include <QPointF>

#include <optional>

namespace tarvik {

// What the tests read inside DeskRideTrackPlot: state the program keeps to itself.
struct DeskRideTrackPlotInternals {
    // The view point of a recorded second; none without a track or outside it.
    static std::optional<QPointF> pointOf(const DeskRideTrackPlot& it, int second)
    {
        if (!it.track)
            return std::nullopt;
        const auto p = it.track->point(second);
        if (!p)
            return std::nullopt;
        const auto v = it.view.point(p->lat, p->lon, it.width(), it.height());
        return QPointF(v.x, v.y);
    }
};

} // namespace tarvik
