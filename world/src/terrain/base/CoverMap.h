#pragma once
// The painted ground near the route as the terrain build hands it to the ground cover: a grid of
// cells, each naming a page of 56 × 56 RGBA8 texels (rgb the ground colour, alpha the baked sun,
// 255 lit) or none.
#include <cstdint>
#include <vector>

namespace vw::cover {

inline constexpr uint32_t kPageSide = 56, kPageTexels = kPageSide * kPageSide;
inline constexpr uint32_t kUnpainted = 0xffffffffu;

struct CoverMap {
    std::vector<uint32_t> cells; // row-major, cellsAcross per row: page index or kUnpainted
    std::vector<uint32_t> pages; // kPageTexels per page, row-major, r in the low byte
    float origin[2] = {0, 0};    // world x and z of the grid's corner
    uint32_t cellsAcross = 0, cellsDown = 0;
    uint32_t texelsAcross = 0, texelsDown = 0;
    float texelM = 1;                     // metres per texel
    uint8_t fallback[4] = {0, 0, 0, 255}; // sRGB bytes where nothing is painted
    bool sparse = false;                  // unpainted texels do not count in the coarse map
};

} // namespace vw::cover
