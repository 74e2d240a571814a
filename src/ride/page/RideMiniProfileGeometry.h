#pragma once

#include "ride/analysis/RideMiniTrace.h"
#include "training/TrainingZoneSet.h"

#include <optional>
#include <vector>

namespace tarvik {

// The drawing of a ride's mini profile on a canvas W × H points at a display scale: the planned
// targets as zone-coloured bars whose edges fall on device pixels, the recorded power as
// polylines over them, or, with nothing to draw, a dashed base line 2 points above the bottom.
// `blocksOnly` draws the trace flattened into blocks of one power zone, without the line.
struct RideMiniProfileGeometry {
    struct Bar {
        double x0 = 0;
        double x1 = 0;
        double top = 0; // the bar reaches from here down to the bottom edge
        int zone = 0;   // the zone index; colours wrap over the palette's zone colours
        bool operator==(const Bar&) const = default;
    };
    struct Point {
        double x = 0;
        double y = 0;
        bool operator==(const Point&) const = default;
    };

    bool dashed = false; // nothing to draw: the dashed line at `baseline`
    double baseline = 0;
    std::vector<Bar> bars;
    std::vector<std::vector<Point>> lines;

    static RideMiniProfileGeometry make(const std::optional<RideMiniTrace>& trace, const TrainingZoneSet& zones, double width,
                                        double height, double scale, bool blocksOnly = false);
};

} // namespace tarvik
