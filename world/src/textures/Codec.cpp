#include "textures/Codec.h"

#include "core/base/Env.h"
#include "gpu/Device.h"

namespace vw::texcomp {

Codec choose(bool bc, bool astc, const std::optional<std::string> &override) {
    const Codec preferred = bc ? Codec::Bc : astc ? Codec::Astc : Codec::Rgba;
    if (!override) return preferred;
    if (*override == "rgba") return Codec::Rgba;
    if (*override == "astc" && astc) return Codec::Astc;
    return preferred;
}

Codec codec(const gpu::DeviceFeatures &features) {
    return choose(features.bc, features.astc, env::value("VW_TEXTURE_CODEC"));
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
