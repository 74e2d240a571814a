#pragma once
// The rider material's textures made ready on the CPU, so that the slow part (resampling,
// mip-mapping and compressing six layers twice) may run on a build worker and the render thread
// only creates and uploads: the layer size, the codec, both arrays' chains, which layers carry
// maps and the material's 48-byte uniform.
#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/RiderImageSet.h"
#include "textures/Codec.h"
#include "textures/Level.h"

namespace vw::renderer {

struct RiderTextureSet {
    uint32_t size = 0;
    texcomp::Codec codec = texcomp::Codec::Rgba;
    std::vector<texcomp::Level> diffuse, maps; // six layers in each level
    std::array<bool, 8> layerMaps {};
    std::array<float, 12> uniform {};

    // Checks the images (at most `largest` texels a side, lengths, a finite non-negative tint)
    // and builds the set; nothing, with the reason, when they are refused. A set `cancelled` on
    // the way stops early with an internal fault nobody waits for.
    static std::optional<RiderTextureSet> make(const std::array<RiderImageSet, 6> &layers, std::array<float, 3> tint,
                                               uint32_t largest, texcomp::Codec deviceCodec, std::string &refusal,
                                               const std::atomic<bool> *cancelled = nullptr);
    // The layer size for the largest side of the diffuse images (0 when there are none).
    static uint32_t layerSize(uint32_t largestDiffuseSide);
    // The uniform: the tint, then 1 for each layer with a diffuse image.
    static std::array<float, 12> uniformOf(std::array<float, 3> tint, const std::array<bool, 8> &layerMaps);
};

} // namespace vw::renderer
