#pragma once
// The facade record of one standing house, and the plaster plane of one of its walls with
// rectangular holes where its windows and doors sit.
#include <cstdint>
#include <vector>

#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain {

// One standing house as its facade builders read it; heights are world y.
struct FacadeWall {
    scenery::Points footprint; // a ring: wall i runs from point i to point i + 1, the last back to 0
    uint32_t front = 0;        // index of the front wall
    float facing = 1;          // ±1: a wall of unit direction u faces facing · (u.z, 0, −u.x)
    float ground = 0, floor = 0, eave = 0;
    Vec3 color, roofColor; // linear
    float shade = 0;       // baked, every vertex's extra y
    float random = 0;      // [0, 1)
    uint8_t kind = 0;
    bool fullWalls = false;  // the facade draws the walls itself, with holes
    bool roadFacing = false; // the front wall lies within 5.8 m of a road line
};

namespace facade_wall {

// A hole in a wall: from `start` to `end` metres along it, between world heights `bottom` and `top`.
struct Opening {
    float start = 0, end = 0, bottom = 0, top = 0;
};

// The wall from plan point a to b, ground to eave, with the openings cut out; nothing for a wall
// shorter than 1 mm.
void openingWall(std::vector<mesh::Vertex> &out, const FacadeWall &wall, const std::vector<Opening> &openings,
                 scenery::Point a, scenery::Point b);
// One upright rectangle over plan A–B between `low` and `high`, facing `normal`; nothing below 1 mm.
void solid(std::vector<mesh::Vertex> &out, float ax, float az, float bx, float bz, Vec3 normal, const FacadeWall &wall,
           float low, float high);

} // namespace facade_wall
} // namespace vw::terrain
