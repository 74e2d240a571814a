#pragma once
// The dressed walls of one standing house: window bays over every storey of every wall, the front
// door and balcony, plinths, barn and shed doors, and at dusk lit windows with one glow per house.
// With `fullWalls` it also draws the plaster walls with their holes and the stone trims.
#include <cstdint>
#include <vector>

#include "buildings/FacadeWall.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::house_detail {

// The storeys a facade lays its windows out in.
struct Storeys {
    int raw = 0;       // round(H / 2.85) of the height H from floor to eave
    int count = 1;     // windows per bay
    float height = 0;  // storey height
    float sill = 0;    // a window's lower edge above its storey floor
    float window = 0;  // window height
    float spacing = 0; // bay spacing
};
Storeys storeysOf(const FacadeWall &wall);

// The hash value that lights storey k of the bay centred at plan point (x, z); lit below 0.32.
float litValue(uint32_t seed, float x, float z, int k);
// The shade of stone j of a plinth on a house of random fraction r.
float stoneValue(float r, uint32_t j);

// `seed` is the world seed; windows are lit only when `dusk` is set.
void facade(const FacadeWall &wall, const look::Look &look, uint32_t seed, bool dusk, std::vector<mesh::Vertex> &out,
            std::vector<mesh::Glow> &glows);

} // namespace vw::terrain::house_detail
