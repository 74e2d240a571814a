#pragma once
// Where a course uses the same road more than once, every pass takes the common mean height, the
// correction fading out over 75 points along the route away from the shared stretch. Only heights
// change.
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

#include "core/base/Math.h"

namespace vw::route::passes {

struct Reach {
    float value = 0;
    float steps = std::numeric_limits<float>::max();
};

// One direction of the propagation from the marked points (B ≥ 0.5) along `order`.
std::vector<Reach> merge(size_t n, const std::vector<float> &A, const std::vector<float> &B,
                         const std::vector<size_t> &order);
void apply(std::vector<Vec3> &points, bool isLoop);

} // namespace vw::route::passes
