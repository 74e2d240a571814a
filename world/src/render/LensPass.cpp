#include "render/LensPass.h"

#include <algorithm>
#include <cmath>

#include "gpu/BindGroup.h"
#include "gpu/ShaderCompiler.h"
#include "render/FieldShaders.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {

std::string LensPass::text(bool multisampled, bool sceneSize, bool marksEdges) {
    std::string lens(FieldShaders::source("lens"));
    std::string depth = multisampled ? "uniform texture2DMS lens_depth;\n#define LENS_DEPTH_MS 1" : "uniform texture2D lens_depth;";
    if (!multisampled && sceneSize) depth += "\n#define LENS_AT_SCENE_SIZE 1";
    if (!multisampled && sceneSize && marksEdges) depth += "\n#define LENS_MARKS_EDGES 1";
    ShaderCompose::replaceOnce(lens, "uniform DEPTH_TEXTURE lens_depth;", depth);
    return ShaderCompose::compose(Module::Backdrop) + "\n" + lens;
}

LensPass::LensPass(gpu::Device &dev, const gpu::BindGroupLayout &globals, VkFormat format, bool multisampled,
                   bool dark, bool edgeAa, uint32_t taps, bool encoded) {
    using namespace vw::gpu;
    layout = std::make_unique<BindGroupLayout>(
        dev, "lens",
        std::vector<LayoutEntry> {{0, Binding::Texture, Fragment}, {1, Binding::Sampler, Fragment}, {2, Binding::Texture, Fragment}});
    pipelineLayout = std::make_unique<PipelineLayout>(dev, "lens", std::vector<const BindGroupLayout *> {&globals, layout.get()});
    const std::string t = text(multisampled);
    RenderPipelineDesc d;
    d.label = "lens";
    d.layout = pipelineLayout.get();
    d.vertexSpirv = ShaderCompiler::compileAsync(t, Stage::Vertex, dark ? "vs_vignette" : "vs");
    d.fragmentSpirv = ShaderCompiler::compileAsync(t, Stage::Fragment, dark ? "lens_dusk" : "lens");
    d.colorFormat = format;
    d.encodedOutput = encoded;
    d.sceneAa = edgeAa;
    d.lensTaps = taps;
    // Over a single-sampled depth, the whole-frame lens is drawn only at a lowered render scale and
    // the gated ones only at full scale: each set is made once a frame takes it (`prepare`).
    const auto start = multisampled ? RenderPipeline::Start::now : RenderPipeline::Start::onDemand;
    pipeline = std::make_unique<RenderPipeline>(dev, d, start);
    if (multisampled) return;
    // The gated ones are drawn only over a depth of the frame's size, so the scene is of that size
    // too: each pixel reads its own texel.
    d.fragmentSpirv = ShaderCompiler::compileAsync(text(false, true), Stage::Fragment, dark ? "lens_dusk" : "lens");
    RenderPipelineDesc s = d;
    s.label = "lens (sharp)";
    s.depth = DepthMode::Always;
    s.lensTaps = 0;
    if (edgeAa) {
        // The pixels as they are with the edges marked in a depth of their own, then the sharp
        // lens, which smooths them, over the marks alone (see lens.glsl).
        RenderPipelineDesc m = s;
        m.label = "lens (sharp, edges marked)";
        m.depth = DepthMode::Write;
        m.fragmentSpirv = ShaderCompiler::compileAsync(text(false, true, true), Stage::Fragment, dark ? "lens_dusk" : "lens");
        sharpMarks = std::make_unique<RenderPipeline>(dev, m, start);
        s.depth = DepthMode::AtMost;
    }
    sharp = std::make_unique<RenderPipeline>(dev, s, start);
    RenderPipelineDesc n = d;
    n.label = "lens (near)";
    n.depth = DepthMode::AtMost;
    gatherNear = std::make_unique<RenderPipeline>(dev, n, start);
    RenderPipelineDesc f = d;
    f.label = "lens (far)";
    f.depth = DepthMode::Test;
    gatherFar = std::make_unique<RenderPipeline>(dev, f, start);
}

void LensPass::prepare(const LensGate *gate) const {
    if (!gate || !sharp) {
        pipeline->start();
        return;
    }
    // Only what this frame draws: a lens focused near never gathers the far depths.
    if (gate->everywhere) {
        gatherFar->start();
        return;
    }
    sharp->start();
    if (sharpMarks) sharpMarks->start();
    if (gate->near) gatherNear->start();
    if (gate->far) gatherFar->start();
}

LensGate LensPass::gate(float blur, float focus, float motion, float height) {
    // The shader skips the gather where min(x * |1 - y * 10 * z|, 0.02) * height < 0.6 and the
    // motion is nothing; motion is x * 0 per pixel only when the frame's motion factor is 0.
    LensGate g;
    const float x = blur, y = focus;
    const float a = x * height;
    if (!(motion == 0) || !std::isfinite(a) || !std::isfinite(y) || !(y > 0) || !(height > 0)) return g;
    g.everywhere = false;
    if (!(a > 0)) return g; // nothing blurs
    // |1 - u| >= k with u = 10 y z: u >= 1 + k (near) or u <= 1 - k (far, only for k < 1). The
    // bounds are widened by a percent, far beyond the shader's rounding.
    const double k = 0.6 / double(a);
    const double zn = (1 + k) / (10 * double(y)) * 0.99;
    if (zn <= 1) g.near = float(zn);
    if (k < 1) g.far = float(std::min((1 - k) / (10 * double(y)) * 1.01 + 1e-6, 1.0));
    return g;
}

LensPass::~LensPass() = default;

} // namespace vw::renderer
