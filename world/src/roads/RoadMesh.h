#pragma once
// The road: a 7.6 m ribbon along the route, the walls or earth slopes that join it to the ground,
// turn-around discs, and in the dark appearance bollards with glows and dusk lights.
#include <array>
#include <vector>

#include "core/base/Look.h"
#include "core/base/PageVector.h"
#include "route/Route.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"

namespace vw::roads {

struct PlacedItem {
    Vec3 position;
    float radius = 0;
    int kind = 0;
};

struct DuskLight {
    float distance;
    std::array<float, 8> glow; // position, colour, size, final value
};

struct Road {
    PageVector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
    std::vector<mesh::Glow> glows;
    std::vector<DuskLight> duskLights;

    static Road build(const route::Route &route, const terrain::heightfield::Heightfield &field, const look::Look &look,
                      const std::vector<PlacedItem> &items, bool dark);
};

} // namespace vw::roads
