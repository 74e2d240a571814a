#pragma once
// One side of the road at one route point: the ground heights at eight points across the verge,
// 5.3 m to 12.3 m out (−3.4028235e38 where there is no ground), and the verge's colour.
#include <array>

#include "core/base/Math.h"

namespace vw::terrain::surface {

struct VergeRecord {
    std::array<float, 8> heights {};
    Vec3 colour;
};

} // namespace vw::terrain::surface
