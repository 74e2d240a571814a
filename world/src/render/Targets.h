#pragma once
// The frame targets: optional offscreen scene (render scale below 1 or a lens pass), depth and
// optional multisampled colour.
#include <cstdint>
#include <memory>
#include <vulkan/vulkan.h>

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Device;
class Sampler;
class Texture;
} // namespace vw::gpu

namespace vw::renderer {

struct Targets {
    std::unique_ptr<gpu::Texture> scene;
    std::unique_ptr<gpu::BindGroup> sceneGroup;
    std::unique_ptr<gpu::BindGroup> lensGroup;
    // Below full scale where the edges are smoothed before the stretch: the scene's encoded texels
    // smoothed, at the scene's size, in the UNORM format of the scene's.
    std::unique_ptr<gpu::Texture> smoothed;
    std::unique_ptr<gpu::BindGroup> smoothedGroup;
    // And where that smoothing marks the edges first: the marks, in a depth of their own.
    std::unique_ptr<gpu::Texture> smoothMarks;
    std::unique_ptr<gpu::Texture> msaa;
    std::unique_ptr<gpu::Texture> depth;
    // Where a lens over the depth smooths the edges at full scale: the edges it marks (LensPass).
    std::unique_ptr<gpu::Texture> edges;
    uint32_t width = 1, height = 1, samples = 1;
    VkFormat format = VK_FORMAT_UNDEFINED;

    static uint32_t scaled(uint32_t size, float scale);
    static Targets make(gpu::Device &device, VkFormat format, uint32_t samples, uint32_t frameWidth,
                        uint32_t frameHeight, const gpu::BindGroupLayout &sceneLayout, const gpu::Sampler &sceneSampler,
                        float renderScale, const gpu::BindGroupLayout *lensLayout, bool edgeAa = false,
                        bool smoothBeforeStretch = false, bool smoothMarks = false);
    Targets();
    Targets(Targets &&) noexcept;
    Targets &operator=(Targets &&) noexcept;
    ~Targets();
};

} // namespace vw::renderer
