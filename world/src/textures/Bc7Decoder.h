#pragma once
// Decodes BC7 blocks as the format defines them, for checking what the encoder wrote. The
// partitioned modes (0, 1, 2, 3 and 7), which the encoder never writes, are refused.
#include <cstdint>
#include <vector>

namespace vw::texcomp {

class Bc7Decoder {
public:
    // 16 RGBA8 texels, row by row; false for a partitioned mode. A block without a mode bit decodes
    // to transparent black, as the format says.
    static bool decodeBlock(const uint8_t block[16], uint8_t texels[64]);
    // The mode of a block, 0 to 7, or 8 when no mode bit is set.
    static int mode(const uint8_t block[16]);
    // A whole image of width × height texels from its blocks (sides rounded up to 4 in the blocks);
    // false when a block cannot be decoded.
    static bool decodeImage(const uint8_t *blocks, uint32_t width, uint32_t height, std::vector<uint8_t> &rgba);
};

} // namespace vw::texcomp
