#include "render/MaizeTopPass.h"

#include "gpu/Buffer.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ShaderCompiler.h"
#include "render/FieldShaders.h"
#include "render/ShaderCompose.h"

namespace vw::renderer {

std::string MaizeTopPass::text() {
    std::string t = ShaderCompose::compose(Module::World);
    ShaderCompose::replaceOnce(t, "int kind = int(floor(v_extra.x + 0.5));", "int kind = 17;");
    ShaderCompose::replaceOnce(t, "/*LEAF_BRANCH*/",
                               "else if (kind == 17) {\n"
                               "        MaizeTop top = maize_top(v_world, v_extra, max(fwidth(v_extra.z), 1e-4));\n"
                               "        albedo = top.albedo;\n"
                               "        baked = top.baked;\n"
                               "        occlusion = top.occlusion;\n"
                               "        if (top.normal != vec3(0.0)) n = top.normal;\n"
                               "    }");
    // GLSL wants the functions before their use.
    ShaderCompose::replaceOnce(t, "vec4 shade_any(bool dusk) {",
                               std::string(FieldShaders::source("maize_top")) + "vec4 shade_any(bool dusk) {");
    return t;
}

std::unique_ptr<MaizeTopPass> MaizeTopPass::create(gpu::Device &dev, const gpu::PipelineLayout &world, VkFormat format,
                                                   uint32_t samples, bool dark, PageVector<mesh::Vertex> vertices,
                                                   std::vector<mesh::Chunk> chunks) {
    using namespace vw::gpu;
    if (vertices.empty()) return nullptr;
    auto p = std::make_unique<MaizeTopPass>();
    const std::string t = text();
    RenderPipelineDesc d;
    d.label = "maize top";
    d.layout = &world;
    d.vertexSpirv = ShaderCompiler::compileAsync(t, Stage::Vertex, "vs_packed");
    d.fragmentSpirv = ShaderCompiler::compileAsync(t, Stage::Fragment, dark ? "fs_dusk" : "fs");
    d.buffers = packedLayout();
    d.colorFormat = format;
    d.depth = DepthMode::Write;
    d.samples = samples;
    if (dark) d.roadPaths = false;
    p->pipeline = std::make_unique<RenderPipeline>(dev, d);
    p->parts = renderer::parts(dev, "maize top", vertices, std::move(chunks));
    return p;
}

MaizeTopPass::~MaizeTopPass() = default;

} // namespace vw::renderer
