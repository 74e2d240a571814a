#pragma once
// What the village signs ask of the roadside: a free spot for a sign post. The roadside site
// index answers it (its search tries spots a few metres along and out from the road, and the
// post and both ends of its plates must be free).
#include <functional>
#include <optional>

#include "terrain/base/RoadLines.h"

namespace vw::terrain::village_signs {

struct SignSpot {
    road_lines::Plan position;  // foot of the post
    road_lines::Plan direction; // the route's heading at the spot, unit
    float along = 0;            // metres along the route from the asked distance
    float y = 0;                // ground height at the foot
};

// The spot for a post whose plates reach `halfWidth` either side of it, beside the route at
// `at` metres on `side` (+1 the rider's right); none when no spot is free.
using SpotSearch = std::function<std::optional<SignSpot>(float at, float side, float halfWidth)>;

} // namespace vw::terrain::village_signs
