#pragma once
// One mip level on the CPU: its own texel size (not rounded to whole blocks) and its bytes, RGBA8
// texels or compressed blocks, rows top to bottom, array layers one after another.
#include <cstdint>
#include <vector>

namespace vw::texcomp {

struct Level {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> bytes;
};

} // namespace vw::texcomp
