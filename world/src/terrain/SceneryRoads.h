#pragma once
// The scenery's roads in the world mesh: every roundabout with its fillets, the splitter islands
// on their arms, the village streets planned on the build workers and meshed with their mouths,
// and the gravel tracks and footpaths draped on the ground. Nothing without a scenery. The streets
// are planned before the ground under them settles, and meshed on the settled ground after.
#include <vector>

#include "core/base/Look.h"
#include "course/Scenery.h"
#include "roads/Island.h"
#include "roads/StreetPlan.h"
#include "route/Route.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::scenery_roads {

struct Out {
    std::vector<mesh::Vertex> &vertices;
    std::vector<mesh::Chunk> &chunks;
    std::vector<clearance::Source> &sources;
};

// What the roads of a scenery are built from: its rings, the road lines with them, the splitter
// islands and every street's planned pieces, in street order (empty without a scenery).
struct Plans {
    std::vector<route::Ring> rings;
    road_lines::RoadLines lines;
    road_lines::Plan offset;
    std::vector<roads::Island> islands;
    std::vector<std::vector<roads::street_roads::Piece>> streets;
};

// Plans the streets on up to `processors` build workers; the same on any number of them.
Plans plan(const route::Route &route, const grid::Grid &grid, const scenery::Scenery *scenery, unsigned processors);

// Appends the roundabouts (source kind 13 each), splitter islands (14 each) and, when the
// scenery's streets are built as meshes (street mode 1), the streets (15), one chunk per ring,
// island and street that drew anything.
void build(const route::Route &route, const grid::Grid &grid, const look::Look &look, const scenery::Scenery *scenery,
           const Plans &plans, bool dense, Out out);

} // namespace vw::terrain::scenery_roads
