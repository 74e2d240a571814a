#pragma once
// A village sign post that found its spot beside the road: the foot of the post, the way its
// plates face and what they say, top plate first.
#include <vector>

#include "core/base/Math.h"
#include "signs/SignEntry.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::village_signs {

struct PlacedPost {
    Vec3 position;           // x, ground height, z
    road_lines::Plan facing; // unit, towards the riders it is meant for
    std::vector<SignEntry> entries;
    float halfWidth = 0; // of its plates, metres
};

} // namespace vw::terrain::village_signs
