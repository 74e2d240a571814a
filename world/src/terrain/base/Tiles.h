#pragma once
// The tiled raster of the near ground: a 9 m vertex grid cut into tiles of 24 × 24 vertices, of
// which only those near the route are stored. The height field and the surface grid share it.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vw::terrain::heightfield {

inline constexpr uint32_t kTileSide = 24, kTileVertices = kTileSide * kTileSide;
inline constexpr uint32_t kNotStored = 0xFFFFFFFFu;

struct Tiles {
    std::vector<uint32_t> tileIndex; // row-major per tile: its slot, or kNotStored
    uint64_t width = 0, height = 0;  // vertex columns and rows of the whole raster
    uint64_t tilesAcross = 0;
    uint64_t storedVertices = 0; // 576 × stored tiles

    // Numbers the stored tiles of `flags` (one per tile, row-major) slot after slot.
    static Tiles numbered(const std::vector<uint8_t> &flags, uint64_t width, uint64_t height);

    // The slot entry of vertex (column, row) in a per-vertex list, or none outside stored tiles.
    bool entryOf(uint64_t column, uint64_t row, uint64_t *entry) const {
        const uint64_t k = column / kTileSide + (row / kTileSide) * tilesAcross;
        if (column >= width || row >= height || k >= tileIndex.size() || tileIndex[k] == kNotStored) return false;
        *entry = uint64_t(tileIndex[k]) * kTileVertices + (row % kTileSide) * kTileSide + column % kTileSide;
        return true;
    }

    // The index of every stored tile, in tile order: the items of the passes that go tile by tile
    // to the workers.
    std::vector<size_t> stored() const {
        std::vector<size_t> out;
        for (size_t k = 0; k < tileIndex.size(); ++k)
            if (tileIndex[k] != kNotStored) out.push_back(k);
        return out;
    }

    // fn(column, row, entry) for every stored vertex inside the raster: tile by tile in tile
    // order, rows outer and columns inner within each tile.
    template <class Fn> void cells(Fn &&fn) const {
        for (size_t k = 0; k < tileIndex.size(); ++k) {
            if (tileIndex[k] == kNotStored) continue;
            const uint64_t tc = k % tilesAcross, tr = k / tilesAcross;
            const uint64_t first = uint64_t(tileIndex[k]) * kTileVertices;
            for (uint32_t i = 0; i < kTileVertices; ++i) {
                const uint64_t column = kTileSide * tc + i % kTileSide, row = kTileSide * tr + i / kTileSide;
                if (column < width && row < height) fn(column, row, first + i);
            }
        }
    }
};

} // namespace vw::terrain::heightfield
