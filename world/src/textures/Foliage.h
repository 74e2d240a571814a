#pragma once
// The library's own cut-out images (leaf and twig atlases, cards, ground cover and rider layers)
// as RGBA8 pixels and mip chains whose alpha-tested coverage stays the same from level to level,
// so leaves and cards do not thin out in the distance.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "textures/Level.h"

namespace vw::foliage {

struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Columns and rows of an atlas; each tile is one cut-out whose coverage is kept.
struct TileGrid {
    uint32_t columns = 8, rows = 8;
};

// The alpha at or above which the shaders keep a texel.
inline constexpr float kAlphaCut = 0.45f;

// A PNG that ships inside the library: RGB gets alpha 255, RGBA is copied. Anything else, or a
// damaged file, is an internal fault ("foliage atlases are RGB or RGBA", "bundled foliage png").
Image decode(const uint8_t *png, size_t size);

// The chain from the image down to the first level with a side of 1, each texel the rounded
// average of the 2 × 2 above it. With a grid, every level whose tiles are at least 2 × 2 has each
// tile's alpha scaled so that its share of texels at or above the cut matches level 0.
std::vector<texcomp::Level> mips(uint32_t width, uint32_t height, std::vector<uint8_t> image,
                                 std::optional<TileGrid> grid);

// Share of the tile's texels whose alpha reaches the cut (tile (c, r) of a C × R grid).
double coverage(const texcomp::Level &level, TileGrid grid, uint32_t column, uint32_t row);

} // namespace vw::foliage
