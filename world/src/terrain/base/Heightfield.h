#pragma once
// The terrain height under any point of the world, on the stored tiles of the near ground's 9 m
// grid; read-only once built and shared by the build's workers without locks.
#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Math.h"
#include "terrain/base/Tiles.h"
#include "terrain/base/VergeRecord.h"

namespace vw::terrain::heightfield {

struct Heightfield {
    Tiles tiles;
    std::vector<float> values;                                                 // 576 per stored slot, rows of 24
    std::vector<std::pair<float, float>> vergeHeights;                         // one per route point: its two sides' lowest ground
    std::vector<std::pair<surface::VergeRecord, surface::VergeRecord>> verges; // one per route point
    float originX = 0, originZ = 0;
    float defaultHeight = 0; // every vertex of a tile that is not stored
    float ceiling = 0;       // no terrain of the field rises above it
    Vec3 sunDirection {0, 1, 0};
    uint8_t realGround = 0;

    // Bilinear height at world (x, z); points beyond the raster take its border.
    float sample(float x, float z) const;
};

} // namespace vw::terrain::heightfield
