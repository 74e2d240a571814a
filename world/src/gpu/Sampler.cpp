/*
 * Translates a SamplerDesc into a Vulkan sampler on construction and leaves its destruction to the
 * device's deferred work.
 */
#include "gpu/Sampler.h"

#include "gpu/Device.h"
#include "gpu/GpuError.h"

namespace vw::gpu {

Sampler::Sampler(Device &device, const SamplerDesc &desc) : device_(device) {
    VkSamplerCreateInfo ci {VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO};
    ci.magFilter = ci.minFilter = desc.linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST;
    ci.mipmapMode = desc.linearMip ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
    auto mode = desc.repeat ? VK_SAMPLER_ADDRESS_MODE_REPEAT : VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    ci.addressModeU = ci.addressModeV = mode;
    // Must follow the joint assignment above, which would overwrite it.
    if (desc.clampV) ci.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    ci.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    ci.minLod = 0;
    // A maximum left at zero would pin sampling to the base mip level.
    ci.maxLod = 32;
    // Without the device feature the request is dropped silently; with it, 16 asked against a
    // limit of 8 gives 8.
    if (desc.maxAnisotropy > 1 && device.features().anisotropy) {
        ci.anisotropyEnable = VK_TRUE;
        ci.maxAnisotropy = std::min(desc.maxAnisotropy, device.limits().maxSamplerAnisotropy);
    }
    if (desc.compareLessEqual) {
        ci.compareEnable = VK_TRUE;
        ci.compareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
    }
    check(vkCreateSampler(device.handle(), &ci, nullptr, &sampler_), "vkCreateSampler");
}

Sampler::~Sampler() {
    VkDevice d = device_.handle();
    VkSampler s = sampler_;
    // Captures copies of the handles, not `this`, which may be gone when it runs.
    device_.defer([d, s] { vkDestroySampler(d, s, nullptr); });
}

} // namespace vw::gpu
