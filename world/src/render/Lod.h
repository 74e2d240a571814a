#pragma once
// The triangle filter of vertex-clustered levels of detail: collapsed, sliver and repeated
// triangles are dropped, the rest pass unchanged.
#include <array>
#include <cstdint>
#include <vector>

#include "core/base/Math.h"

namespace vw::lod {

std::vector<std::array<uint32_t, 3>> cluster(const std::vector<std::array<uint32_t, 3>> &triangles,
                                             const std::vector<size_t> &clusterOf, const std::vector<Vec3> &positions);

} // namespace vw::lod
