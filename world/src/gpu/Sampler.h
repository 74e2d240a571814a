/*
 * Describes a sampler's filtering, addressing and comparison, and owns the Vulkan object made from
 * that.
 */
#pragma once
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;

struct SamplerDesc {
    bool repeat = false;
    bool linear = true;
    bool linearMip = false;
    bool compareLessEqual = false;
    // At 1 or below, anisotropic filtering stays off.
    float maxAnisotropy = 1;
    bool clampV = false; // with `repeat`: repeats across only, clamps up and down
};

class Sampler {
public:
    Sampler(Device &device, const SamplerDesc &desc);
    ~Sampler();
    Sampler(const Sampler &) = delete;
    Sampler &operator=(const Sampler &) = delete;
    VkSampler handle() const { return sampler_; }

private:
    // The destructor still uses it, so the device must outlive the sampler.
    Device &device_;
    VkSampler sampler_ = VK_NULL_HANDLE;
};

} // namespace vw::gpu
