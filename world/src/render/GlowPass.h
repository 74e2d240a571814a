#pragma once
// The dark look's dusk glows: one camera-facing additive quad per glow instance, drawn after the
// world and the sky.
#include <cstdint>
#include <memory>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/Math.h"

namespace vw::gpu {
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
} // namespace vw::gpu

namespace vw::renderer {

// 32 bytes per instance: position and radius in metres; linear colour and kind (0 lamp halos,
// 1 lit windows, 2 fireflies, 3 and above lights that fade out in map views).
struct GlowInstance {
    Vec4 posRadius;
    Vec4 colorKind;
};
static_assert(sizeof(GlowInstance) == 32);

class GlowPass {
public:
    // None without instances.
    static std::unique_ptr<GlowPass> create(gpu::Device &device, const gpu::PipelineLayout &backdrop, VkFormat format,
                                            uint32_t samples, const std::vector<GlowInstance> &glows);
    ~GlowPass();
    // Instances [first, end) of the buffer; the caller has bound group 0.
    void draw(gpu::RenderPass &pass, uint32_t first, uint32_t end) const;

    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::unique_ptr<gpu::Buffer> buffer;
    uint32_t count = 0;
};

} // namespace vw::renderer
