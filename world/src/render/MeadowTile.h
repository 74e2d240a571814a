#pragma once
// The meadow detail: a one-metre tile of blades, clover and soil, 512 × 512, stored as each
// texel's colour over the tile's mean times 0.35 (linear data, about 1 where the mips blend it
// away once the shader divides by 0.35). Drawn here from a fixed seed, as the built-in asset.
#include <cstdint>
#include <vector>

namespace vw::cover {

class MeadowTile {
public:
    static constexpr uint32_t kSide = 512;
    // RGBA8 texels, alpha 255.
    static std::vector<uint8_t> texels();
};

} // namespace vw::cover
