#include "render/LensPass.h"

#include "gpu/BindGroup.h"
#include "gpu/ShaderCompiler.h"
#include "render/FieldShaders.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {

std::string LensPass::text(bool multisampled) {
    std::string lens(FieldShaders::source("lens"));
    ShaderCompose::replaceOnce(lens, "uniform DEPTH_TEXTURE lens_depth;",
                               multisampled ? "uniform texture2DMS lens_depth;\n#define LENS_DEPTH_MS 1"
                                            : "uniform texture2D lens_depth;");
    return ShaderCompose::compose(Module::Backdrop) + "\n" + lens;
}

LensPass::LensPass(gpu::Device &dev, const gpu::BindGroupLayout &globals, VkFormat format, bool multisampled,
                   bool dark, bool edgeAa, uint32_t taps) {
    using namespace vw::gpu;
    layout = std::make_unique<BindGroupLayout>(
        dev, "lens",
        std::vector<LayoutEntry>{{0, Binding::Texture, Fragment}, {1, Binding::Sampler, Fragment}, {2, Binding::Texture, Fragment}});
    pipelineLayout = std::make_unique<PipelineLayout>(dev, "lens", std::vector<const BindGroupLayout *>{&globals, layout.get()});
    const std::string t = text(multisampled);
    RenderPipelineDesc d;
    d.label = "lens";
    d.layout = pipelineLayout.get();
    d.vertexSpirv = ShaderCompiler::compileAsync(t, Stage::Vertex, dark ? "vs_vignette" : "vs");
    d.fragmentSpirv = ShaderCompiler::compileAsync(t, Stage::Fragment, dark ? "lens_dusk" : "lens");
    d.colorFormat = format;
    d.sceneAa = edgeAa;
    d.lensTaps = taps;
    pipeline = std::make_unique<RenderPipeline>(dev, d);
}

LensPass::~LensPass() = default;

} // namespace vw::renderer
