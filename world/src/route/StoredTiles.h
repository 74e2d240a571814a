#pragma once
// The ground tiles (24 x 24 cells of 9 m) the terrain will store around a route.
#include <cstdint>
#include <vector>

#include "core/base/Math.h"

namespace vw::route {

std::vector<uint8_t> storedTiles(const std::vector<Vec3> &points, bool isLoop, uint64_t columns, uint64_t rows,
                                 float cornerX, float cornerZ);

} // namespace vw::route
