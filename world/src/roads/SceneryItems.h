#pragma once
// The scenery items the road's bollards keep clear of: the course's trees and buildings, where the
// placed scenery puts them in the world.
#include <vector>

#include "course/Scenery.h"
#include "roads/RoadMesh.h"

namespace vw::roads {

// Trees with their crown radius and kind; buildings with the length of their half extent as the
// radius and their kind. Positions are the world's (x, 0, z).
std::vector<PlacedItem> sceneryItems(const scenery::Scenery &placed);

} // namespace vw::roads
