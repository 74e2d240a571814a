/*
 * Flattens the placed trees and buildings into one list of circles at height 0, trees first, with
 * the placement's offset added to their positions.
 */
#include "roads/SceneryItems.h"

#include <cmath>

namespace vw::roads {

std::vector<PlacedItem> sceneryItems(const scenery::Scenery &placed) {
    const auto &data = placed.data();
    const auto o = placed.offset();
    std::vector<PlacedItem> items;
    items.reserve(data.trees.size() + data.buildings.size());
    for (const auto &t : data.trees)
        items.push_back({{t.position[0] + o[0], 0, t.position[1] + o[1]}, t.crownRadius, t.kind});
    // Half extents of 3 and 4 give a radius of 5, the circle through the building's corners.
    for (const auto &b : data.buildings)
        items.push_back({{b.centre[0] + o[0], 0, b.centre[1] + o[1]}, std::hypot(b.halfLength, b.halfWidth), b.kind});
    return items;
}

} // namespace vw::roads
