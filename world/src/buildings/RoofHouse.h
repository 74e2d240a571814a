#pragma once
// What every roof block of one house shares: its outline, colours, shade, variant and the flags
// that allow the fittings.
#include <cstdint>

#include "core/base/Math.h"
#include "course/Scenery.h"

namespace vw::terrain {

struct RoofHouse {
    scenery::Points outline;   // only the downpipes read it
    Vec3 wallColor, roofColor; // linear
    float shade = 0;
    float variant = 0;        // [0, 1)
    float groundY = 0;        // where the walls start
    bool eaveDetails = false; // rafter tails, gable windows, gutters and downpipes
    bool solar = false;
    bool mainRoof = false; // dormers and a chimney (one block per house)
    uint8_t style = 0;
};

} // namespace vw::terrain
