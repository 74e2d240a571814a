#pragma once
// Between grid vertices 9 m apart the flat ground triangles can rise above the road and hide it:
// settling lowers vertices, in sweeps, until the ground under the road bed lies just below the
// road's surface. Vertices only ever move down.
#include <cstdint>
#include <vector>

#include "route/Route.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::settle {

inline constexpr int kMaxSweeps = 12;

// One point that must lie at or above the ground, and how its depth is shared by the triangle's
// corners: all three by the full depth (the road bed), or each by its weight's share (streets).
struct Probe {
    float x = 0, z = 0, level = 0;
};

// Lowers the ground under the probes in up to 12 sweeps; returns the sweeps run.
int sweepDown(grid::Grid &grid, const std::vector<Probe> &probes, bool shared);

// The road bed: five points across 3.8 m either side of the centre line at every route point and
// halfway to the next, each 0.22 m under the road's surface. Returns the sweeps run.
int roadBed(grid::Grid &grid, const route::Route &route);

} // namespace vw::terrain::settle
