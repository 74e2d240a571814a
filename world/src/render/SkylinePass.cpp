#include "render/SkylinePass.h"

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "render/ShaderCompose.h"
#include "render/SkylineTexels.h"

namespace vw::renderer {

using namespace vw::gpu;

SkylinePass::SkylinePass(Device &dev, const SkylinePassDesc &d, skyline::Texels first)
    : width(uint32_t(first.size() / skyline::kRows)), height(skyline::kRows), exchange(std::move(first)) {
    if (width == 0) VW_FAULT("a skyline pass needs texels");
    texture = std::make_unique<Texture>(dev, "skyline", width, height, VK_FORMAT_R32G32B32A32_SFLOAT, 1,
                                        TextureBinding | TextureCopyDst, 1, 2);
    layout = std::make_unique<BindGroupLayout>(
        dev, "skyline", std::vector<LayoutEntry>{{0, Binding::Texture, Fragment}, {1, Binding::Uniform, Fragment}});
    pipelineLayout = std::make_unique<PipelineLayout>(dev, "skyline",
                                                      std::vector<const BindGroupLayout *>{d.globals, layout.get()});
    fadeBuffer = std::make_unique<Buffer>(dev, "skyline fade", 16, BufferUniform | BufferCopyDst, false);
    group = std::make_unique<BindGroup>(dev, "skyline", *layout,
                                        std::vector<GroupEntry>{{.binding = 0, .texture = texture.get()},
                                                                {.binding = 1, .buffer = fadeBuffer.get(), .size = 16}});
    const std::string text = ShaderCompose::composeSkyline(d.dark, d.field, d.farField);
    RenderPipelineDesc pd;
    pd.label = "skyline";
    pd.layout = pipelineLayout.get();
    pd.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, "vs_sky");
    pd.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, d.dark ? "sky_dusk" : "sky");
    pd.colorFormat = VkFormat(d.colorFormat);
    pd.encodedOutput = d.encoded;
    pd.fragmentFinish = d.vignetted;
    pd.depth = DepthMode::Test;
    pd.samples = d.samples;
    pipeline = std::make_unique<RenderPipeline>(dev, pd);
}

SkylinePass::~SkylinePass() = default;

void SkylinePass::upload(Device &dev) {
    skyline::SkylineExchange::Upload up = exchange.take();
    // Every sighting of a pass has the pass's width; anything else would overrun the texture.
    if (up.texels && up.texels->size() == size_t(width) * height)
        for (uint32_t layer : up.layers) dev.writeTexture(*texture, up.texels->data(), 16 * width, layer);
    dev.writeBuffer(*fadeBuffer, 0, up.fade.data(), 16);
}

} // namespace vw::renderer
