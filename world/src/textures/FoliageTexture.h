#pragma once
// A built-in cut-out image as a chain ready for upload: decoded, mip-mapped with its coverage
// kept and encoded with the codec, or read back from the texture cache when an earlier start
// made it from the same PNG with the same settings. VW_TEX_TRACE prints what each took. With
// `largest` set, levels wider or taller than it are left out (a device that never samples them
// need not hold them).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/Level.h"

namespace vw::foliage {

struct FoliageTexture {
    uint32_t width = 0, height = 0;
    std::vector<texcomp::Level> levels;
    bool cached = false;

    static FoliageTexture prepare(std::span<const uint8_t> png, std::optional<TileGrid> grid, texcomp::Codec codec,
                                  bool linear, uint32_t largest = 0);
};

} // namespace vw::foliage
