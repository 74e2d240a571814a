#pragma once
// The skinned vertex of every rider mesh, also the GPU vertex of the rider pipelines (locations 0
// to 6 in field order).
#include <cstdint>

namespace vw::skinning {

struct SkinVertex {
    float position[3]; // bind pose, metres, y up, facing +z, +x the rider's left
    float normal[3];
    float color[3]; // linear
    float extra[4]; // material (3 for riders), gloss, kit id, region
    uint32_t joints[4];
    float weights[4];
    float uv[2]; // x < 0: none, flat colour
};
static_assert(sizeof(SkinVertex) == 92);

} // namespace vw::skinning
