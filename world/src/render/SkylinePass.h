#pragma once
// The skyline on the GPU: a two-layer float texture of the latest sightings, the 16-byte fade
// uniform and the backdrop pipeline with a skyline spliced in, drawn where the world left the
// frame empty.
#include <cstdint>
#include <memory>

#include "render/SkylineExchange.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPipeline;
class Texture;
} // namespace vw::gpu

namespace vw::renderer {

struct SkylinePassDesc {
    const gpu::BindGroupLayout *globals = nullptr;
    uint32_t colorFormat = 0; // VkFormat
    bool encoded = false;     // drawn through the target's UNORM view (Renderer::drawnEncoded)
    bool vignetted = false;   // its fragments may take the frame's vignette (Renderer::vignettedFragments)
    uint32_t samples = 1;
    bool dark = false, field = false, farField = false;
};

class SkylinePass {
public:
    // `first` holds n × 100 texels (n ≥ 1).
    SkylinePass(gpu::Device &device, const SkylinePassDesc &desc, skyline::Texels first);
    ~SkylinePass();

    // The frame's hand-over: waiting texels into their layers, then the fade uniform.
    void upload(gpu::Device &device);

    uint32_t width = 0, height = 0;
    skyline::SkylineExchange exchange;
    std::unique_ptr<gpu::Texture> texture;
    std::unique_ptr<gpu::BindGroupLayout> layout;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::Buffer> fadeBuffer;
    std::unique_ptr<gpu::BindGroup> group;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
};

} // namespace vw::renderer
