#pragma once
// A splitter island in the mouth of a roundabout entry, as placed from the scenery.
#include "terrain/base/RoadLines.h"

namespace vw::roads {

struct Island {
    terrain::road_lines::Plan ringCentre;
    terrain::road_lines::Plan axis;       // unit, away from the ring
    terrain::road_lines::Plan start;      // centre of the rounded end next to the ring
    float length = 0;                     // start to tip
    float width = 0;                      // largest half width, the rounded end's radius
    terrain::road_lines::Plan sideOffset; // back onto the route's centre line (painted islands)
    bool painted = false;                 // lies on the route itself
};

} // namespace vw::roads
