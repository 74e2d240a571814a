#pragma once
// The edges of the scenery's land, as the builders of the extras' slots: the forest walls along
// the route, and the fences, garden walls and hedges of the scenery's enclosures, built on the
// workers one enclosure per item, with the uprights whose shadows the cover map bakes. Nothing
// without a scenery.
#include <cstdint>
#include <vector>

#include "buildings/ShadowUpright.h"
#include "route/Route.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/Extras.h"
#include "terrain/Placed.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::scenery_edges {

// The height of the trees around (x, z) from the placement index's crowns within 24 m, bushes
// left out.
float treeHeightAt(const real::Placed &placed, const scenery::SceneryData &scenery, float x, float z);

// The forest walls along both sides of the route, appended with their chunks.
void forestWalls(const route::Route &route, const grid::Grid &grid, const assembly::Inputs &inputs,
                 const real::Placed &placed, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

// One vertex list per scenery enclosure, in scenery order, built on the job's workers; the
// uprights of their walls and hedges are appended to `uprights` in the same order.
std::vector<std::vector<mesh::Vertex>> enclosures(const assembly::EnclosureJob &job,
                                                  std::vector<ground_shadows::Upright> &uprights);

// The extras' forest-wall and enclosure builders; the enclosures' uprights go to `uprights`,
// which must outlive the build.
assembly::ExtraBuilders builders(std::vector<ground_shadows::Upright> &uprights);

} // namespace vw::terrain::scenery_edges
