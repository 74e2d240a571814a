#pragma once
// A sign spot search that asks the ground and the buildings only, for builds without the
// roadside site index: the same candidates as the roadside's own search (passes 0, 1, 2 and
// again 0 m further out with 1.6, 1.6, 1.6 and 0 m clearance; offsets 0, +3, -3, ... ±21 m
// along), each taken where the post and both plate ends stand on built ground (1.5 m inside
// its edge), clear of the road by their distance out less 0.6 m and of every building's circle
// by the clearance.
#include "course/Scenery.h"
#include "route/Route.h"
#include "signs/SignSpot.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::village_signs {

// The route, grid and scenery must outlive the search.
SpotSearch groundSpots(const route::Route &route, const grid::Grid &grid, const scenery::Scenery &scenery);

} // namespace vw::terrain::village_signs
