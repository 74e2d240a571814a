#pragma once
// What every stage after the height field reads: the look, the scenery, the seed and the
// exaggeration, the course's flags, the keep-clear outlines and the cabins. Filled once by the
// terrain build, read-only afterwards and shared by the workers.
#include <cstdint>
#include <vector>

#include "core/base/Look.h"
#include "course/Scenery.h"
#include "terrain/base/Cabin.h"

namespace vw::terrain::assembly {

struct Inputs {
    look::Look look;
    const scenery::Scenery *scenery = nullptr;
    uint32_t seed = 7;
    float exaggeration = 1; // at least 0.3
    uint8_t dark = 0;
    uint8_t farField = 0;
    uint8_t dense = 0;
    std::vector<scenery::Points> outlines;
    std::vector<cabins::Cabin> cabins;
};

} // namespace vw::terrain::assembly
