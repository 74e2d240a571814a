#pragma once
// An upright strip that throws a shadow on the ground: a garden wall or a hedge, from plan point
// `from` to `to`, `height` above the ground and `halfWidth` thick either side of its line. The
// cover map darkens the ground it shades by `darkness` (0 casts nothing, 1 is black).
#include <array>

namespace vw::terrain::ground_shadows {

struct Upright {
    std::array<float, 2> from {}, to {}; // world (x, z)
    float height = 0;
    float halfWidth = 0;
    float darkness = 0;
};
static_assert(sizeof(Upright) == 28);

} // namespace vw::terrain::ground_shadows
