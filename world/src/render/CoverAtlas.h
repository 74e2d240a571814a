#pragma once
// The ground atlas's layout and texels, from a cover map: its painted cells cut into rectangles
// and shelf-packed with an 8-texel border beside a coarse copy of the whole map, or the whole map
// as one rectangle when that is no larger. Pure CPU work; `Cover` puts the result on the GPU.
#include <cstdint>
#include <string>
#include <vector>

#include "terrain/base/CoverMap.h"
#include "textures/Level.h"

namespace vw::cover {

struct Rect {
    uint32_t cellX = 0, cellY = 0, cellsWide = 0, cellsHigh = 0;
    uint32_t atlasX = 0, atlasY = 0, width = 0, height = 0, border = 0;
    bool operator==(const Rect &) const = default;
};

struct Coarse {
    uint32_t shift = 3; // one coarse texel covers 2^shift × 2^shift cover texels
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> texels; // RGBA8, r in the low byte
};

struct Packing {
    std::vector<Rect> rects;
    uint32_t width = 0, height = 0;
};

struct Layout {
    Packing packing;
    bool wholeMap = false;
    Coarse coarse;
};

// The coarse texel's shift for a map of `cellsAcross` × `cellsDown` cells.
uint32_t coarseShift(uint32_t cellsAcross, uint32_t cellsDown);
// The coarse map: block averages, three dilation passes, the fallback where still empty.
Coarse coarseMap(const CoverMap &map);
// Rectangles of painted cells, at most k cells in each direction, in scan order.
std::vector<Rect> rectangles(const CoverMap &map, uint32_t k);
// Shelf packing of the rectangles beside the coarse map's region; the smallest area over the
// block limits and widths tried.
Packing pack(const CoverMap &map, const Coarse &coarse);
// The packing, or the whole-map layout when that is no larger.
Layout layout(const CoverMap &map);
// The atlas's level 0 (RGBA8 bytes) on worker threads.
std::vector<uint8_t> fill(const CoverMap &map, const Layout &layout);
// Level 0 and its box-filtered halvings, down to 1 × 1, or 7 levels in all for a packed atlas.
std::vector<texcomp::Level> atlasMips(texcomp::Level level0, bool packed);
// An internal fault unless the map agrees with itself (page indices, sizes).
void check(const CoverMap &map);

} // namespace vw::cover
