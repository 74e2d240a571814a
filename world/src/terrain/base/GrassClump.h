#pragma once
// One grass clump as the terrain places it and as the grass pass draws it: the record is also the
// GPU instance (48 bytes).
#include "core/base/Math.h"

namespace vw::terrain::grass {

struct GrassClump {
    Vec4 at;   // foot x, y, z in world metres; w the size in metres
    Vec4 turn; // x, y cosine and sine of the turn; z the sun that reaches it; w the grass tile 0..7
    Vec4 tint; // rgb its colour (linear); w unread
};
static_assert(sizeof(GrassClump) == 48);

} // namespace vw::terrain::grass
