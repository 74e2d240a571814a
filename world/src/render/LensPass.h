#pragma once
// The lens pass: a fullscreen pass that replaces the composite with motion blur and depth of field.
// The riders' own lens pipelines (no alpha writes, so riders take no streaks) belong to the rider pass.
#include <memory>
#include <string>
#include <vulkan/vulkan.h>

#include "gpu/RenderPipeline.h"

namespace vw::gpu {
class BindGroupLayout;
class Device;
class PipelineLayout;
} // namespace vw::gpu

namespace vw::renderer {

class LensPass {
public:
    LensPass(gpu::Device &device, const gpu::BindGroupLayout &globals, VkFormat format, bool multisampled, bool dark,
             bool edgeAa = false, uint32_t taps = 24);
    ~LensPass();
    // Prelude, backdrop and the lens text for a single- or multisampled depth target.
    static std::string text(bool multisampled);

    std::unique_ptr<gpu::BindGroupLayout> layout;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
};

} // namespace vw::renderer
