#pragma once
// The front garden of a house: a stone plinth with a fence (piers, caps, rails, pickets) or, for
// the lowest variants, a clipped hedge, along the street edge, 3.2 m out, with a gate in the
// middle; left out whole where any point of its line would stand on a field, forest or water, a
// street, a neighbour, a road or uneven ground.
#include <vector>

#include "buildings/StandingHouses.h"

namespace vw::terrain::houses {

struct GardenEdge {
    scenery::Point a, b;   // the street edge, placed
    float nx = 0, nz = 0;  // its outward normal
    float random = 0;      // the house's random fraction
    scenery::Point centre; // the building's unmoved centre, to know itself among the scenery's buildings
    float halfLength = 0, halfWidth = 0;
};

// Appends the garden, or nothing when its line fails the test.
void garden(const GardenEdge &edge, const Site &site, std::vector<mesh::Vertex> &vertices);

} // namespace vw::terrain::houses
