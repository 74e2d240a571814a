/*
 * Builds the maize pipelines and their geometry from one mixed triangle list. The shader text is
 * the world shader with the maize branch spliced in, compiled once for all faces. create takes the
 * triangles apart by face, then gives each face found its own pipeline and its own packed parts.
 * The input list and each face's list are released as soon as they have been used, which keeps
 * peak memory down.
 */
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
    // maize_top may return a zero normal, which leaves n as the world shader had it. The floor of
    // 1e-4 keeps the filter width above zero where v_extra.z doesn't change between fragments.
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

// Both limits belong to the lower face: 150 is still Side and 150.5 is Soil, while 50 is Top.
// Negative row angles fall through to Top as well.
MaizeFace maizeFaceOf(const mesh::Vertex &v) {
    return v.extra.y > 150 ? MaizeFace::Soil : v.extra.y > 50 ? MaizeFace::Side
                                                              : MaizeFace::Top;
}

std::vector<MaizeFaceMesh> splitByFace(const PageVector<mesh::Vertex> &vertices, const std::vector<mesh::Chunk> &chunks) {
    std::vector<MaizeFaceMesh> faces;
    for (MaizeFace face : {MaizeFace::Soil, MaizeFace::Side, MaizeFace::Top}) {
        MaizeFaceMesh m {face, {}, {}};
        for (const mesh::Chunk &c : chunks) {
            const size_t start = m.vertices.size();
            // A triangle's face is its first corner's: the fields lay down no triangle across two.
            for (uint32_t i = 0; i + 2 < c.vertexCount; i += 3) {
                const size_t at = size_t(c.firstVertex) + i;
                if (maizeFaceOf(vertices[at]) != face) continue;
                m.vertices.insert(m.vertices.end(), vertices.begin() + long(at), vertices.begin() + long(at + 3));
            }
            if (m.vertices.size() == start) continue;
            // The range is counted in the face's own list. If two input chunks hold one soil
            // triangle each, the soil chunks start at vertices 0 and 3, wherever those triangles
            // lay in the input.
            mesh::Chunk own = mesh::chunkOf(m.vertices, start, m.vertices.size());
            own.detail = c.detail;
            m.chunks.push_back(own);
        }
        if (!m.chunks.empty()) faces.push_back(std::move(m));
    }
    return faces;
}

std::unique_ptr<MaizeTopPass> MaizeTopPass::create(gpu::Device &dev, const gpu::PipelineLayout &world, VkFormat format,
                                                   uint32_t samples, bool dark, PageVector<mesh::Vertex> vertices,
                                                   std::vector<mesh::Chunk> chunks, const MaizeTopChoices &choices) {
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
    d.encodedOutput = choices.encoded;
    d.fragmentFinish = choices.vignetted;
    d.depth = DepthMode::Write;
    d.samples = samples;
    if (dark) d.roadPaths = false;
    d.riderShadowSoft = choices.riderShadowSoft;
    d.airByVertex = choices.airByVertex;
    std::vector<MaizeFaceMesh> split = splitByFace(vertices, chunks);
    // The split lists hold copies, so the input can go before any packed buffer is made.
    freeList(vertices);
    chunks = {};
    for (MaizeFaceMesh &m : split) {
        // Must be set before the pipeline is made from d; it is the one field that differs between
        // the faces.
        d.maizeFace = int32_t(m.face);
        Face face {m.face, std::make_unique<RenderPipeline>(dev, d), {}};
        face.parts = renderer::parts(dev, "maize top", m.vertices, std::move(m.chunks));
        freeList(m.vertices);
        p->faces.push_back(std::move(face));
    }
    return p;
}

// Defined here because the header only forward-declares RenderPipeline, and unique_ptr needs the
// complete type to delete it.
MaizeTopPass::~MaizeTopPass() = default;

} // namespace vw::renderer
