#pragma once
// The front of a plastered house: its door (flat, or set into a hole with frame, panels, glazing,
// handle, canopy, posts, platform and steps) and the balcony over it on larger houses.
#include <vector>

#include "buildings/FacadeWall.h"
#include "buildings/WallPlane.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::house_front {

// What the facade knows of the front wall when it dresses it.
struct Front {
    WallPlane bay;    // origin: the door bay's centre on the wall line
    float t = 0;      // the door bay's distance along the wall
    float length = 0; // the front wall's length
    int rawStoreys = 0;
    float storey = 0; // storey height
};

// Whether the front gets the balcony (and, with full walls, a French window over the door).
bool hasBalcony(const FacadeWall &wall, const Front &front);
// The door in the door bay's ground storey; a detailed door adds its hole to `openings`.
void door(const FacadeWall &wall, const Front &front, const look::Look &look, std::vector<mesh::Vertex> &out,
          std::vector<facade_wall::Opening> &openings);
// The balcony centred on the front wall's midpoint `mid` (a frame along the wall, facing out).
void balcony(const FacadeWall &wall, const Front &front, const WallPlane &mid, const look::Look &look,
             std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::house_front
