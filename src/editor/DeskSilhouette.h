#pragma once

#include "editor/DeskSegment.h"
#include "training/TrainingZoneSet.h"

#include <vector>

namespace tarvik {

// The small shape of a segment list for the palette's tiles: no margins, its base the bottom
// edge, its top 5 % above the highest target (at least 130 % FTP), its x scale ending exactly at
// the last segment.
struct DeskSilhouette {
    struct Slope {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        int from = 0, to = 0;
        friend bool operator==(const Slope&, const Slope&) = default;
    };
    struct Dash {
        double x0 = 0, x1 = 0, y = 0;
        friend bool operator==(const Dash&, const Dash&) = default;
    };

    std::vector<Slope> slopes;
    std::vector<Dash> dashes;

    DeskSilhouette() = default;
    DeskSilhouette(const std::vector<DeskSegment>& segments, int ftp, const TrainingZoneSet& zones, double width,
                   double height);

    friend bool operator==(const DeskSilhouette&, const DeskSilhouette&) = default;
};

} // namespace tarvik
