#include "textures/Codec.h"

#include "core/base/Env.h"
#include "gpu/Device.h"

namespace vw::texcomp {

Codec choose(bool bc, bool astc, bool software, const std::optional<std::string> &override) {
    // A CPU device decodes a block-compressed texel on every fetch, in software: there plain texels
    // cost a quarter of the memory traffic's worth in size and far less than the decode in time.
    const Codec preferred = software ? Codec::Rgba : bc ? Codec::Bc : astc ? Codec::Astc : Codec::Rgba;
    if (!override) return preferred;
    if (*override == "rgba") return Codec::Rgba;
    if (*override == "astc" && astc) return Codec::Astc;
    if (*override == "bc" && bc) return Codec::Bc;
    return preferred;
}

Codec codec(const gpu::DeviceFeatures &features) {
    static constexpr const char *kWords[] = {"rgba", "astc", "bc"}; // VW_TEXTURE_CODEC's, in the table's order
    const std::optional<size_t> word = env::word("VW_TEXTURE_CODEC");
    return choose(features.bc, features.astc, features.software, word ? std::optional<std::string>(kWords[*word]) : std::nullopt);
}

VkFormat textureFormat(Codec codec, bool linear) {
    switch (codec) {
    case Codec::Bc: return linear ? VK_FORMAT_BC7_UNORM_BLOCK : VK_FORMAT_BC7_SRGB_BLOCK;
    case Codec::Astc: return linear ? VK_FORMAT_ASTC_4x4_UNORM_BLOCK : VK_FORMAT_ASTC_4x4_SRGB_BLOCK;
    case Codec::Rgba: break;
    }
    return linear ? VK_FORMAT_R8G8B8A8_UNORM : VK_FORMAT_R8G8B8A8_SRGB;
}

} // namespace vw::texcomp
