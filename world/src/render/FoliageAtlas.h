#pragma once
// The foliage atlas PNGs built into the library: "leaves" (colour and coverage, sRGB) and
// "leaves_normal" (normal xy, roughness or an impostor's sky, an impostor's sun; linear), each
// 2048 × 2048 in 8 × 8 tiles of 256 texels.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vw::leaves {

struct FoliageAtlas {
    static std::span<const uint8_t> colour();
    static std::span<const uint8_t> normal();
};

} // namespace vw::leaves
