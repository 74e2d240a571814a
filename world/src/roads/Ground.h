#pragma once
// What the street and roundabout builders read of one terrain build: the built ground, its road
// lines and the placed splitter islands. All of it read-only while they run.
#include <vector>

#include "roads/Island.h"
#include "terrain/base/Grid.h"
#include "terrain/base/RoadLines.h"

namespace vw::roads {

struct Ground {
    const terrain::grid::Grid &grid;
    const terrain::road_lines::RoadLines &lines;
    const std::vector<Island> &islands;
};

} // namespace vw::roads
