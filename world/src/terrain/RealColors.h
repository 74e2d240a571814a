#pragma once
// The ground colours of real scenery (the class table is terrain/base/ClassColor's): the colour of
// one ground triangle from the classes under it, and the smoothed normals of the real ground.
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/base/ClassColor.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::real {

// The land-cover class of the raster cell under scenery-local (x, z); none off the raster.
std::optional<uint8_t> classAt(const scenery::SceneryData &data, float x, float z);

// The colour of a ground triangle whose mean position is (x, z), face-normal y `normalY` and
// mean route distance `routeDistance`; `corners` its three corners (x, y, z), when known. None
// when the inputs hold no real scenery.
std::optional<Vec3> coverColor(const std::array<Vec3, 3> *corners, const assembly::Inputs &inputs, float normalY,
                               float routeDistance, float x, float z);

// One upward unit normal per stored grid vertex (its entry in the vertex list, the normal), from
// central differences of its neighbours, one-sided at the grid's edges; in the grid's cell order,
// tiles on at most 16 of `processors` workers.
std::vector<std::pair<uint64_t, Vec3>> smoothNormals(const grid::Grid &grid, unsigned processors = 1);

} // namespace vw::terrain::real
