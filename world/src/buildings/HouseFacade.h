#pragma once
// The dressed walls of one standing house: window bays over every storey of every wall, the front
// door and balcony, plinths, barn and shed doors, and at dusk lit windows with one glow per house.
// With `fullWalls` it also draws the plaster walls with their holes and the stone trims.
#include <cstdint>
#include <functional>
#include <vector>

#include "buildings/FacadeWall.h"
#include "buildings/WallPlane.h"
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

// One opening of a wall's bays: a window (the balcony's French window among them) or the front door.
struct BayOpening {
    WallPlane bay;           // origin: the bay's centre on the wall line
    float t = 0;             // the bay's distance along the wall
    float y = 0, height = 0; // the lower edge and the height of the window or door
    int storey = 0;
    bool door = false;
};
// The openings of one wall of a plastered house (from `wall`'s origin, `length` long), bay by bay and
// storey by storey, in the order the facade dresses them.
void eachOpening(const FacadeWall &wall, const Storeys &storeys, const WallPlane &plane, float length, bool isFront,
                 const std::function<void(const BayOpening &)> &visit);

// `seed` is the world seed; windows are lit only when `dusk` is set.
void facade(const FacadeWall &wall, const look::Look &look, uint32_t seed, bool dusk, std::vector<mesh::Vertex> &out,
            std::vector<mesh::Glow> &glows);

// The same facade for a house seen from afar, laid on its plain walls: each window as its frame and
// pane (with flat shutters where the style has them), each door as its leaf, where the dressed
// facade puts them; no trims, sills, reveals or balcony.
void farFacade(const FacadeWall &wall, const look::Look &look, uint32_t seed, bool dusk, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::house_detail
