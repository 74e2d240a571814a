#pragma once
// The assembly of extras: after the ground tiles, the course's scenery extras join the world mesh
// in a fixed order, each stage marking where its vertices begin (source kinds) and cutting them
// into chunks the renderer culls: the maize fields (6), the forest walls (7), the enclosures (8),
// the course furniture (9 to 12), the roundabouts (13), splitter islands (14) and side streets (15).
// Nothing without scenery.
#include <functional>
#include <vector>

#include "furniture/Furniture.h"
#include "route/Route.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/Placed.h"
#include "terrain/SceneryRoads.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::assembly {

// What the enclosure builder is given: the built ground, the inputs (keep-clear outlines among
// them), the course furniture's keep-out grid, the wall scale (2 in a dense scene, else 1), the
// reach from the road (30 m in a dense scene, else 90 m) and the workers it may run on.
struct EnclosureJob {
    const grid::Grid &grid;
    const Inputs &inputs;
    const keepout::KeepOut &courseKeepOut;
    float wallScale = 1;
    float reach = 90;
    unsigned processors = 1;
};

// The builders of the extras that come with their own modules; an empty one leaves its stage
// empty (its source pair is still pushed where the stage always runs).
struct ExtraBuilders {
    // The forest walls along both sides of the route: appends their vertices and their chunks
    // (starts in the shared list). Asked only in a dense scene with a placement index.
    std::function<void(const route::Route &, const grid::Grid &, const Inputs &, const real::Placed &,
                       std::vector<mesh::Vertex> &, std::vector<mesh::Chunk> &)>
        forestWalls;
    // One vertex list per scenery enclosure, in scenery order. The builder runs them on the workers
    // and keeps what else it makes of them (their ground-shadow uprights) for the cover map.
    std::function<std::vector<std::vector<mesh::Vertex>>(const EnclosureJob &)> enclosures;
};

struct ExtrasOut {
    std::vector<mesh::Vertex> &vertices;
    std::vector<mesh::Chunk> &chunks;
    std::vector<mesh::Glow> &glows;
    std::vector<clearance::Source> &sources;
    // Called once on every path, when the extras are built and before the first joins the lists,
    // with their vertex count: the caller may then fill the lists' start and size them once for
    // everything, so that the list is never moved whole while it grows.
    std::function<void(size_t extraVertices)> first = {};
};

// Appends every extra in stage order and takes the furniture over (released on every path). The
// maize fields run one per worker; the result is the same on any number of `processors`. With
// `nearOnly` (a ground with a coarse level: a CPU device) the maize and the enclosures, dear in
// vertices where a view from above holds many of them, are drawn near only; the side streets show
// at any distance and the furniture wherever it stands at least a pixel tall.
// The roads are meshed from the plans made before the ground settled under them.
void extras(const route::Route &route, const grid::Grid &grid, const Inputs &inputs, const real::Placed *placed,
            Furniture &&furniture, const ExtraBuilders &builders, const scenery_roads::Plans &roads,
            unsigned processors, bool nearOnly, ExtrasOut out);

} // namespace vw::terrain::assembly
