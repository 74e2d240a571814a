#pragma once
// The block-compression codec of the world's textures, chosen by what the device samples:
// BC7, else ASTC 4 × 4, else plain RGBA8, and plain RGBA8 on a CPU device; VW_TEXTURE_CODEC asks
// for "rgba", "astc" or "bc" where the device samples it.
#include <cstdint>
#include <optional>
#include <string>
#include <vulkan/vulkan.h>

namespace vw::gpu {
struct DeviceFeatures;
}

namespace vw::texcomp {

enum class Codec : uint8_t { Bc, Astc, Rgba };

// The choice for a device offering BC and/or ASTC, software or not, with the override's value
// (absent when unset).
Codec choose(bool bc, bool astc, bool software, const std::optional<std::string> &override);
// The choice for a device, reading VW_TEXTURE_CODEC.
Codec codec(const gpu::DeviceFeatures &features);
// The format owners create their textures with: sRGB for colour, UNORM for data.
VkFormat textureFormat(Codec codec, bool linear);

} // namespace vw::texcomp
