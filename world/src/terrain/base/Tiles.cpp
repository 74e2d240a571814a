/*
 * Gives the stored tiles consecutive slots in flag order, so that vertex lists hold no room for
 * the others.
 */
#include "terrain/base/Tiles.h"

namespace vw::terrain::heightfield {

Tiles Tiles::numbered(const std::vector<uint8_t> &flags, uint64_t width, uint64_t height) {
    Tiles t;
    t.width = width;
    t.height = height;
    // Rounded up: 72 columns make 3 tiles, 73 make 4.
    t.tilesAcross = (width + kTileSide - 1) / kTileSide;
    t.tileIndex.reserve(flags.size());
    uint32_t counter = 0;
    for (uint8_t f : flags) t.tileIndex.push_back(f ? counter++ : kNotStored);
    t.storedVertices = uint64_t(counter) * kTileVertices;
    return t;
}

} // namespace vw::terrain::heightfield
