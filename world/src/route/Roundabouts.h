#pragma once
// Roundabouts on the route: every stretch that runs through a ring of the scenery becomes a path
// that enters the ring tangentially, follows its circle counterclockwise seen from above and
// leaves it tangentially, with the heights eased between the ends and the stations spread.
#include <vector>

#include "core/base/Math.h"
#include "route/Route.h"

namespace vw::route::rings {

// Capture radius: a point is inside a ring below radius + 8 m.
constexpr float kCapture = 8.0f;
bool inside(const Ring &ring, const Vec3 &p);

// Replaces the stretches inside each ring, in ring order, on the route as the rings before left it.
void insert(std::vector<Vec3> &points, std::vector<float> &stations, const std::vector<Ring> &rings);

} // namespace vw::route::rings
