#pragma once
// The colour of the generated countryside at a point: meadow, slope grass, dry patches, heather,
// crop parcels, forest floor, alpine grass, scree, snow, cliffs and the road verge, from the look's
// ground colours mixed by height, steepness, distance from the road and noise.
#include "core/base/Math.h"
#include "terrain/AssemblyInputs.h"

namespace vw::terrain::surface {

// Linear RGB at (x, z) for ground `heightAboveRoad` above the road, of face-normal y `normalY`,
// `routeDistance` from the route; on a course with real scenery, the colour of its land cover there.
Vec3 terrainColor(const assembly::Inputs &inputs, float heightAboveRoad, float normalY, float routeDistance, float x,
                  float z);

} // namespace vw::terrain::surface
