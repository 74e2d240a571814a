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
    // The coarse level drawn far from the eye in its place, when asked for: one chunk for each of
    // the full road's, sharing its box, so that exactly one of the two shows at any distance.
    PageVector<mesh::Vertex> farVertices;
    std::vector<mesh::Chunk> farChunks;
    std::vector<mesh::Glow> glows;
    std::vector<DuskLight> duskLights;

    // `farStride` above 1 also builds the coarse level: a segment for every `farStride` of the
    // full road's, one strip wide, each side's slope as one face from the road's edge to its foot
    // (walls as they are), no bollards. The full road's chunks are then drawn near only.
    static Road build(const route::Route &route, const terrain::heightfield::Heightfield &field, const look::Look &look,
                      const std::vector<PlacedItem> &items, bool dark, uint32_t farStride = 0);
};

} // namespace vw::roads
