#pragma once

#include "RideScreen/DeskRouteMap.h"

#include <QPointF>

namespace tarvik {

// What the tests read inside DeskRouteMap: state the program keeps to itself.
struct DeskRouteMapInternals {
    // Where the rider's dot stands at the moment `at` (seconds since 2001-01-01 UTC).
    static QPointF riderAt(const DeskRouteMap& it, double at)
    {
        if (!it.course || !it.frame)
            return {};
        const RoutePosition p = it.shown(at);
        const auto fit = it.frame->fit(it.width(), it.height(), p.lat, p.lon);
        const auto r = it.frame->project(fit, p.lat, p.lon);
        return {r.x, r.y};
    }
};

} // namespace tarvik
