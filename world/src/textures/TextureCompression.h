#pragma once
// Compresses the world's mip chains on the CPU before upload: BC7 on worker threads in bands of
// block rows, ASTC 4 × 4 through the shared astcenc contexts, RGBA8 unchanged.
#include <cstdint>
#include <vector>

#include "textures/Codec.h"
#include "textures/Level.h"

namespace vw::texcomp {

// Compresses a chain, level 0 first. A compressed chain ends at its last level of at least 4 × 4
// texels; a level's sides need not be multiples of 4. Levels whose byte count is not width ×
// height × 4 are an internal fault.
std::vector<Level> encode(Codec codec, bool linear, std::vector<Level> levels);
// Frees both ASTC contexts; the next ASTC encode makes them again.
void release();

// The level copied into whole 4 × 4 blocks, extra texels repeating the nearest edge texel.
std::vector<uint8_t> padToBlocks(const Level &level, uint32_t &paddedWidth, uint32_t &paddedHeight);
// BC7 blocks of an RGBA8 image whose sides are multiples of 4, on `threads` workers that take
// bands of 8 block rows in turn.
std::vector<uint8_t> encodeBc7(const uint8_t *rgba, uint32_t width, uint32_t height, uint32_t threads);

} // namespace vw::texcomp
