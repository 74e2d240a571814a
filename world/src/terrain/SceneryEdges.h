#pragma once
// The edges of the scenery's land in the world mesh: the forest walls along the route (source
// kind 7, in a dense scene with a placement index only), then the fences, garden walls and
// hedges of the scenery's enclosures (kind 8), built on the workers, one enclosure per item, and
// merged in enclosure order with one chunk each. Gives back the uprights whose shadows the cover
// map bakes. Nothing without a scenery.
#include <cstdint>
#include <vector>

#include "buildings/ShadowUpright.h"
#include "route/Route.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/Placed.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::scenery_edges {

struct Out {
    std::vector<mesh::Vertex> &vertices;
    std::vector<mesh::Chunk> &chunks;
    std::vector<clearance::Source> &sources;
};

// The height of the trees around (x, z) from the placement index's crowns within 24 m, bushes
// left out.
float treeHeightAt(const real::Placed &placed, const scenery::SceneryData &scenery, float x, float z);

// `detail` marks every chunk made (`mesh::Detail`): near only where a CPU device draws the ground
// coarse far off.
std::vector<ground_shadows::Upright> build(const route::Route &route, const grid::Grid &grid,
                                           const assembly::Inputs &inputs, const real::Placed *placed,
                                           const keepout::KeepOut &courseKeepOut, unsigned processors, uint32_t detail,
                                           Out out);

} // namespace vw::terrain::scenery_edges
