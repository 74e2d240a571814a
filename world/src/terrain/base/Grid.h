#pragma once
// The surface grid of one terrain build: the near ground's 9 m vertices on the stored tiles, each
// with its jittered position, ground height, margin, road height, route distance and light. Any
// vertex off the stored tiles is open country, made up on demand from the same noise.
#include <cstdint>
#include <vector>

#include "terrain/base/RoadLines.h"
#include "terrain/base/Tiles.h"

namespace vw::terrain::grid {

struct GridVertex {
    float x = 0, y = 0, z = 0;
    float margin = 0;            // metres inside the modelled band (negative beyond it)
    float road = 0;              // road-bed height near the vertex
    float routeDistance = 300;   // to the nearest route segment; 300 when none is within reach
    float light = 1;             // share of sunlight, 0..1
    float occlusion = 0;         // 0..0.75
    float normal[3] = {0, 0, 0}; // zero when none is stored
};
static_assert(sizeof(GridVertex) == 44);

// The jitter of vertex (column, row): up to ±2.475 m on each axis, the same for every use.
float jitterX(uint32_t seed, uint64_t column, uint64_t row);
float jitterZ(uint32_t seed, uint64_t column, uint64_t row);
// Whether cell (column, row) is cut along its a–c' diagonal (else along b–d).
bool cutsAlongAC(uint32_t seed, uint64_t column, uint64_t row);

struct Grid {
    heightfield::Tiles tiles;
    std::vector<GridVertex> vertices; // 576 per stored slot
    float origin[2] = {0, 0};
    uint32_t seed = 7;
    float relief = 70; // 70 × the exaggeration
    float exaggeration = 1;
    road_lines::RoadLines roadLines; // the route and its roundabout rings

    uint64_t columns() const { return tiles.width; }
    uint64_t rows() const { return tiles.height; }
    // The vertex (column, row) inside the grid: stored, or open country far from the route.
    GridVertex at(uint64_t column, uint64_t row) const;
};

} // namespace vw::terrain::grid
