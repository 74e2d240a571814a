#pragma once
// The lens pass: a fullscreen pass that replaces the composite with motion blur and depth of field,
// and the rider pipeline that leaves the scene's alpha alone so riders take no motion streaks.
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
    // `rider` is the skinned rider pipeline's description, copied with colour writes cut to rgb.
    LensPass(gpu::Device &device, const gpu::BindGroupLayout &globals, const gpu::RenderPipelineDesc &rider,
             VkFormat format, bool multisampled, bool dark);
    ~LensPass();
    // Prelude, backdrop and the lens text for a single- or multisampled depth target.
    static std::string text(bool multisampled);

    std::unique_ptr<gpu::BindGroupLayout> layout;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::RenderPipeline> pipeline, riderPipeline;
};

} // namespace vw::renderer
