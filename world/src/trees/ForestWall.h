#pragma once
// The far edge of the forest along the route, drawn as a backdrop: where the scenery's land cover
// is forest from 15 m out to 62 m out on one side of the road, a single upright strip stands 62 m
// from it, as high as the trees around it, dark foliage above a forest-floor foot, facing the
// road. Each stretch rises smoothly from nothing at both of its ends. One strip point every 6 m.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/Scenery.h"
#include "route/Route.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::forest {

// Height of the trees around a world plan point (x, z), metres.
using TreeHeight = std::function<float(float x, float z)>;

struct WallPoint {
    Vec3 position;    // foot of the strip
    float height = 0; // full height above the foot
    Vec3 normal;      // towards the road, a little up
};

struct WallInputs {
    const route::Route *route = nullptr;
    const scenery::SceneryData *scenery = nullptr;
    scenery::Point offset {}; // scenery point + offset = world point
    const grid::Grid *grid = nullptr;
    const look::Look *look = nullptr;
    uint32_t seed = 7;
    TreeHeight treeHeight;
};

// The base height of the trees around a point from the `count` non-bush trees near it whose
// heights sum to `sum`: 85 % of their mean, or 18 m with none.
float baseHeight(float sum, uint32_t count);

// The wall point of the route sample 6·i m along on side −1 (left) or +1 (right), or none.
std::optional<WallPoint> wallPoint(const WallInputs &in, int side, uint32_t i);

// Both sides, left first: the strips appended to `vertices`, one chunk per at most 40 samples of
// a side.
void wall(const WallInputs &in, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

} // namespace vw::terrain::forest
