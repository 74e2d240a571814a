#pragma once
// Twig and leaf cards that builders wrote into the static world mesh (hedges, garden hedges) go
// to the leaf pass, which draws them from the leaf atlas: the world pass knows no such material.
#include <vector>

#include "terrain/base/Mesh.h"
#include "terrain/base/Vegetation.h"

namespace vw::mesh {

// Moves every triangle whose first vertex carries a twig card (material 15) out of `vertices`
// into the returned mesh, in order. The chunks keep their order and their boxes (so a pair of
// detail levels still switches together) and close over the vertices left; a chunk left empty
// goes. Nothing moves when there is no card.
LeafMesh takeLeafCards(std::vector<Vertex> &vertices, std::vector<Chunk> &chunks);

} // namespace vw::mesh
