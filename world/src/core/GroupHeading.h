#pragma once
// The yaw of a rider relative to the route direction, from how its lateral position changes along
// the road: its line's slope plus its spread's drift, and near a turn the chord its path cuts.
#include "route/Route.h"

namespace vw::group {

// `slope` is the lateral change of the ridden line per metre of route, `lateral` the line's offset,
// `offset` and `rate` the rider's spread offset (m) and its rate (m/s), `speed` the rider's speed
// along the route (m/s). Radians, positive toward the positive lateral side.
float heading(const route::Route &route, float d, float slope, float lateral, float offset, float rate, float speed);

} // namespace vw::group
