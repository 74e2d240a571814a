/*
 * Draws glows as instanced quads that add their light to the target. Creation builds the pipeline
 * and uploads the instances once; a draw then only picks a range of them. It binds the instance
 * buffer but not the pipeline, which the caller must have set.
 */
#include "render/GlowPass.h"

#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ShaderCompiler.h"
#include "render/FieldShaders.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {

std::unique_ptr<GlowPass> GlowPass::create(gpu::Device &dev, const gpu::PipelineLayout &backdrop, VkFormat format,
                                           uint32_t samples, const std::vector<GlowInstance> &glows) {
    using namespace vw::gpu;
    if (glows.empty()) return nullptr;
    auto p = std::make_unique<GlowPass>();
    const std::string text = std::string(ShaderCompose::source("prelude")) + "\n" + std::string(FieldShaders::source("glow"));
    RenderPipelineDesc d;
    d.label = "glow";
    d.layout = &backdrop;
    d.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, "vs");
    d.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, "fs");
    // The only buffer steps per instance, its two vectors at offsets 0 and 16 matching
    // GlowInstance; the quad's corners have to come from the vertex index.
    d.buffers = {{32, true, {{0, VK_FORMAT_R32G32B32A32_SFLOAT, 0}, {1, VK_FORMAT_R32G32B32A32_SFLOAT, 16}}}};
    d.colorFormat = format;
    // Source and target are summed at full weight, so overlapping glows need no sorting.
    d.blend = BlendState {VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE};
    d.depth = DepthMode::Test;
    d.samples = samples;
    p->pipeline = std::make_unique<RenderPipeline>(dev, d);
    p->count = uint32_t(glows.size());
    p->buffer = std::make_unique<Buffer>(dev, "glows", glows.size() * sizeof(GlowInstance), BufferVertex | BufferCopyDst, false);
    dev.writeBuffer(*p->buffer, 0, glows.data(), glows.size() * sizeof(GlowInstance));
    return p;
}

GlowPass::~GlowPass() = default;

void GlowPass::draw(gpu::RenderPass &pass, uint32_t first, uint32_t end) const {
    // A bad range is dropped whole, not clamped: with 10 glows, [8, 12) draws nothing. The first
    // test also keeps end - first from wrapping.
    if (end <= first || end > count) return;
    pass.setVertexBuffer(0, *buffer);
    pass.draw(6, end - first, 0, first);
}

} // namespace vw::renderer
