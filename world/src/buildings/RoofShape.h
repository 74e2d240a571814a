#pragma once
// The geometry of one rectangular roof block: a house's main block or one of its wings.
#include <cstdint>

namespace vw::terrain {

struct RoofShape {
    float centre[2] = {0, 0};
    float cos = 1, sin = 0; // the block's orientation
    float halfA = 0;        // half extent along (cos, sin)
    float halfB = 0;        // half extent along (−sin, cos)
    float eaveY = 0, ridgeY = 0;
    uint8_t kind = 1;        // 2 hipped, anything else gabled
    uint8_t ridgeAlongA = 1; // nonzero: the ridge runs along (cos, sin)
};

} // namespace vw::terrain
