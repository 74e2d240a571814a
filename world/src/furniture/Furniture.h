#pragma once
// The race furniture of a course: crowd barriers along the start area and below every climb
// top, the start arch, an arch at every climb top and the flamme rouge 1 km before the last one,
// with the keep-out grids that keep grass, trees, walls and hedges off them. Built once per
// course before the ground tiles; the assembly of extras merges it into the world mesh.
#include <cstddef>
#include <vector>

#include "route/Route.h"
#include "signs/VillageSigns.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/base/ClearanceSource.h"
#include "terrain/base/Grid.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::assembly {

struct Furniture {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks; // starts relative to `vertices`
    std::vector<mesh::Glow> glows;
    keepout::KeepOut keepOut;       // the roadside objects up to 2.5 m, the rest at full height
    keepout::KeepOut courseKeepOut; // the sign plates and this furniture only
    // Sections of `vertices`: [0, roadsideEnd) roadside furniture and signs, then the barriers,
    // [archStart, archEnd) the start arch, then the climb-top arches and the flamme rouge.
    size_t roadsideEnd = 0;
    size_t archStart = 0;
    size_t archEnd = 0;
    // Every sign beside the road, one record per plate: the village signs' in post order, then
    // the give-way signs at the street mouths.
    std::vector<village_signs::Sign> roadsideSigns;
};

struct CourseArch {
    float distance = 0; // route metres
    bool flammeRouge = false;
};
// The flamme rouge 1000 host metres before the last climb's top, then an arch at every climb's
// top in climb order; nothing without climbs.
std::vector<CourseArch> courseArches(const route::Route &route);

// Nothing without scenery. Its pieces are built on at most 16 of `processors` workers; the
// result is the same on any number.
Furniture furniture(const route::Route &route, const grid::Grid &grid, const Inputs &inputs, unsigned processors = 1);

// Appends the furniture's mesh to the world's lists: its four sections marked as source kinds
// 9 to 12, its chunks moved to their place in the shared list, its glows unchanged.
void mergeFurniture(Furniture &&furniture, std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks,
                    std::vector<mesh::Glow> &glows, std::vector<clearance::Source> &sources);

} // namespace vw::terrain::assembly
