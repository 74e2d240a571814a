#pragma once
// A sign post standing beside a road: a village name post placed through the roadside site, or
// a give-way sign at a street mouth. The route furniture keeps its posts and lamps off them.
#include "core/base/Math.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::roadside {

struct PlacedSign {
    Vec3 position;           // foot of the post, on the ground
    road_lines::Plan facing; // unit, the way its face looks
    float halfWidth = 0;     // of its plate
};

} // namespace vw::terrain::roadside
