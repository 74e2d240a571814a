#pragma once
// The scenery's roads in the world mesh: every roundabout with its fillets, the splitter islands
// on their arms, the village streets planned on the build workers and meshed with their mouths,
// and the gravel tracks and footpaths draped on the ground. Nothing without a scenery.
#include <vector>

#include "core/base/Look.h"
#include "course/Scenery.h"
#include "route/Route.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::scenery_roads {

struct Out {
    std::vector<mesh::Vertex> &vertices;
    std::vector<mesh::Chunk> &chunks;
    std::vector<clearance::Source> &sources;
};

// Appends the roundabouts (source kind 13 each), splitter islands (14 each) and streets (15),
// one chunk per ring, island and street that drew anything.
void build(const route::Route &route, const grid::Grid &grid, const look::Look &look, const scenery::Scenery *scenery,
           bool dense, unsigned processors, Out out);

} // namespace vw::terrain::scenery_roads
