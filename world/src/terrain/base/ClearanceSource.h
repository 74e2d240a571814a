#pragma once
// Where each kind of built object begins in a vertex list, so later passes can find a vertex's
// maker (ground, house, tree, plants, cabin, the extras) by binary search.
#include <cstdint>

namespace vw::terrain::clearance {

struct Source {
    uint32_t firstVertex = 0;
    uint8_t kind = 0; // 0 ground, 1 house, 2 scenery tree, 3 tree of kind 2, 4 fill tree, 5 plants, 16 cabin, 6..15 extras
};

} // namespace vw::terrain::clearance
