#pragma once
// What the tree builders read of the built world: the ground surface, the road lines, the height
// field and the roundabout rings, plus the build settings they take from the look. The terrain
// build fills it from its own records; tests fill it by hand.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/SurfaceSample.h"
#include "terrain/base/Vegetation.h"

namespace vw::terrain::vegetation_trees {

// The nearest road line to a point, within 24 m.
struct RoadHit {
    float distance = 0;
    float along = 0;          // route distance of the nearest point
    float x = 0, z = 0;       // the nearest point
    float dirX = 1, dirZ = 0; // the road's unit direction there
};

struct TreeGround {
    std::function<surface::Sample(float x, float z)> surfaceAt;
    // `rings` set: every road line; clear: the route's own lines only. None beyond 24 m.
    std::function<std::optional<RoadHit>(float x, float z, bool rings)> nearest;
    const heightfield::Heightfield *heightfield = nullptr;
    std::vector<scenery::Ring> rings; // roundabout rings in world coordinates
};

struct TreeSettings {
    float sunAzimuthDeg = 0, sunElevationDeg = 45;
    uint32_t seed = 0;
    bool dense = false;
    // The model list to draw from; null takes the process-wide list.
    const std::vector<tree_asset::Model> *models = nullptr;
};

} // namespace vw::terrain::vegetation_trees
