#pragma once
// Between grid vertices 9 m apart the flat ground triangles can rise above the road and hide it:
// settling lowers vertices, in sweeps, until the ground under the road bed lies just below the
// road's surface, and under the village streets just below theirs. Vertices only ever move down.
#include <cstdint>
#include <vector>

#include "roads/StreetPlan.h"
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

// The street points the bed is pressed under, 0.11 m below the street's surface, piece by piece
// in street order: at every point with a cross profile its two edges, centre and the halfway
// points, and, when the next point has a profile too, the edges and centre halfway to it.
std::vector<Probe> streetSamples(const std::vector<std::vector<roads::street_roads::Piece>> &plans);

// The street beds: the ground under the street samples lowered by weight. Returns the sweeps run.
int streetBeds(grid::Grid &grid, const std::vector<std::vector<roads::street_roads::Piece>> &plans);

} // namespace vw::terrain::settle
