#pragma once
// Where the route folds back on itself at another height, the road-height blend would average two
// roads that must stay apart; this pass reshapes each vertex's road height between them into a
// slope that holds each road's own height near it.
#include <cstdint>
#include <vector>

#include "terrain/SurfaceGrid.h"

namespace vw::terrain::hairpins {

// The route along its length: cumulative distance of every point and the length (closing
// segment included on a loop).
struct Stations {
    const std::vector<float> &distances;
    float length = 0;
};

// Reshapes `work.road` in place; returns how many vertices it changed. Tiles on at most 16 of
// `processors` workers; the same result on any number.
uint64_t blend(const grid::Grid &grid, const surface_grid::RouteShape &route, const Stations &stations,
               surface_grid::Working &work, unsigned processors = 1);

} // namespace vw::terrain::hairpins
