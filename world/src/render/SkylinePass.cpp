/*
 * Builds the GPU objects the skyline is drawn with and refreshes their contents for each frame.
 * The constructor makes the sky's pipeline and, where the description asks, a column pass, a
 * smaller face pass and a plain sky. upload, aim and fitFaces each write their own 16 bytes of one
 * uniform buffer, at offsets 0, 16 and 32. upload also keeps a copy of the ceilings on the CPU,
 * from which ceilingOver tells how high land can stand in a view.
 */
#include "render/SkylinePass.h"

#include <algorithm>
#include <cmath>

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

// The width comes from the texel count over 100 rows, so fewer than 100 texels give 0 and fault.
// It must be read before the texels are moved into the exchange, which holds because width is
// declared ahead of exchange in the class.
SkylinePass::SkylinePass(Device &dev, const SkylinePassDesc &d, skyline::Texels first)
    : faceStep(d.faceStep), width(uint32_t(first.size() / skyline::kRows)), height(skyline::kRows), exchange(std::move(first)) {
    if (width == 0) VW_FAULT("a skyline pass needs texels");
    if (faceStep != 2 && faceStep != 4) VW_FAULT("a skyline's face pass takes two or four of the scene's pixels a texel");
    // Columns need a field, and faces need the columns as well as daylight, so a flag set without
    // what it rests on is ignored.
    const bool withColumns = d.columns && d.field;
    const bool withFaces = withColumns && d.faces && !d.dark;
    texture = std::make_unique<Texture>(dev, "skyline", width, height, VK_FORMAT_R32G32B32A32_SFLOAT, 1,
                                        TextureBinding | TextureCopyDst, 1, 2);
    // The fade and, for the columns, the azimuths they cover.
    // and, for the face pass, the scene's size.
    fadeBuffer = std::make_unique<Buffer>(dev, "skyline fade", kFadeBytes, BufferUniform | BufferCopyDst, false);
    // These two lists grow as the passes are set up, and each layout and group takes them as they
    // stand at that point. An entry must be added to both under the same binding.
    std::vector<LayoutEntry> entries {{0, Binding::Texture, Fragment}, {1, Binding::Uniform, Fragment}};
    std::vector<GroupEntry> bound {{.binding = 0, .texture = texture.get()}, {.binding = 1, .buffer = fadeBuffer.get(), .size = kFadeBytes}};
    const std::string text = ShaderCompose::composeSkyline(d.dark, d.field, d.farField, withColumns, withFaces, d.nearestFirst, d.faceStep);
    if (withColumns) {
        columns = std::make_unique<Texture>(dev, "skyline columns", SkylineColumns::kAcross,
                                            SkylineColumns::kRows * SkylineColumns::kBlockRows,
                                            VK_FORMAT_R32G32B32A32_SFLOAT, 1, TextureRenderAttachment | TextureBinding);
        columnsLayout = std::make_unique<BindGroupLayout>(dev, "skyline columns", entries);
        columnsPipelineLayout = std::make_unique<PipelineLayout>(
            dev, "skyline columns", std::vector<const BindGroupLayout *> {d.globals, columnsLayout.get()});
        columnsGroup = std::make_unique<BindGroup>(dev, "skyline columns", *columnsLayout, bound);
        RenderPipelineDesc cd;
        cd.label = "skyline columns";
        cd.layout = columnsPipelineLayout.get();
        cd.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, "vs");
        cd.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, "skyline_columns");
        cd.colorFormat = VK_FORMAT_R32G32B32A32_SFLOAT;
        columnsPipeline = std::make_unique<RenderPipeline>(dev, cd);
        // Added only after the column pass's own layout and group are made, so that pass does not
        // bind the texture it draws into.
        entries.push_back({2, Binding::Texture, Fragment});
        bound.push_back({.binding = 2, .texture = columns.get()});
    }
    if (withFaces) {
        // Over the column pass's group, which holds what it reads; its target takes the scene's
        // size once a frame is aimed (fitFaces).
        RenderPipelineDesc fd;
        fd.label = "skyline faces";
        fd.layout = columnsPipelineLayout.get();
        fd.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, "vs");
        fd.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, "skyline_faces");
        fd.colorFormat = VK_FORMAT_R32G32B32A32_SFLOAT;
        facesPipeline = std::make_unique<RenderPipeline>(dev, fd);
        // A stand-by of one texel per sighting, so that the sky's group can be complete before the
        // scene's size is known.
        faces = std::make_unique<Texture>(dev, "skyline faces", 1, 2, VK_FORMAT_R32G32B32A32_SFLOAT, 1, TextureRenderAttachment | TextureBinding);
        entries.push_back({3, Binding::Texture, Fragment});
        bound.push_back({.binding = 3, .texture = faces.get()});
    }
    layout = std::make_unique<BindGroupLayout>(dev, "skyline", entries);
    pipelineLayout = std::make_unique<PipelineLayout>(dev, "skyline",
                                                      std::vector<const BindGroupLayout *> {d.globals, layout.get()});
    group = std::make_unique<BindGroup>(dev, "skyline", *layout, bound);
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
    if (withColumns && !d.dark) {
        // This backdrop has no skyline in it and needs only the globals. Its target settings are
        // copied from the sky's pipeline, since both have to suit the same target.
        const std::string plain = ShaderCompose::compose(Module::Backdrop);
        abovePipelineLayout = std::make_unique<PipelineLayout>(dev, "skyline above", std::vector<const BindGroupLayout *> {d.globals});
        RenderPipelineDesc ad;
        ad.label = "skyline above";
        ad.colorFormat = pd.colorFormat;
        ad.encodedOutput = pd.encodedOutput;
        ad.fragmentFinish = pd.fragmentFinish;
        ad.depth = pd.depth;
        ad.samples = pd.samples;
        ad.layout = abovePipelineLayout.get();
        ad.vertexSpirv = ShaderCompiler::compileAsync(plain, Stage::Vertex, "vs_sky");
        ad.fragmentSpirv = ShaderCompiler::compileAsync(plain, Stage::Fragment, "sky");
        above = std::make_unique<RenderPipeline>(dev, ad);
    }
}

SkylinePass::~SkylinePass() = default;

void SkylinePass::upload(Device &dev) {
    skyline::SkylineExchange::Upload up = exchange.take();
    // Every sighting of a pass has the pass's width; anything else would overrun the texture.
    if (up.texels && up.texels->size() == size_t(width) * height)
        for (uint32_t layer : up.layers) {
            // A texel is four floats, so a row takes 16 bytes times the width.
            dev.writeTexture(*texture, up.texels->data(), 16 * width, layer);
            // Row 3 holds each sample's ceiling in y (skyline_ceiling).
            if (layer < ceilings.size()) {
                ceilings[layer].resize(width);
                // Kept in step with the layer just written, since ceilingOver cannot read the
                // texture back. After a jump both layers hold the same ceilings.
                for (uint32_t i = 0; i < width; ++i) ceilings[layer][i] = (*up.texels)[size_t(3) * width + i][1];
            }
        }
    dev.writeBuffer(*fadeBuffer, 0, up.fade.data(), 16);
}

void SkylinePass::aim(Device &dev, const SkylineColumns::View &v) {
    view = v;
    const float aimed[4] = {v.first, v.span, v.columns, v.pixel};
    dev.writeBuffer(*fadeBuffer, 16, aimed, 16);
}

void SkylinePass::fitFaces(Device &dev, uint32_t sceneWidth, uint32_t sceneHeight) {
    if (!facesPipeline) return;
    // Rounded up so that a last partial step still gets a texel: 1081 pixels at a step of 2 make
    // 541. An empty scene still gets one.
    const uint32_t w = std::max((sceneWidth + faceStep - 1) / faceStep, 1u), rows = std::max((sceneHeight + faceStep - 1) / faceStep, 1u);
    if (faces->width() != w || faces->height() != 2 * rows) {
        // The old target and group wait for the frames still drawing with them.
        faces = std::make_unique<Texture>(dev, "skyline faces", w, 2 * rows, VK_FORMAT_R32G32B32A32_SFLOAT, 1,
                                          TextureRenderAttachment | TextureBinding);
        // The group refers to the texture just replaced, so it has to be made again with it. The
        // entries must match the constructor's list with faces, bindings 0 to 3.
        group = std::make_unique<BindGroup>(dev, "skyline", *layout,
                                            std::vector<GroupEntry> {{.binding = 0, .texture = texture.get()},
                                                                     {.binding = 1, .buffer = fadeBuffer.get(), .size = kFadeBytes},
                                                                     {.binding = 2, .texture = columns.get()},
                                                                     {.binding = 3, .texture = faces.get()}});
    }
    const float size[4] = {float(sceneWidth), float(sceneHeight), float(rows), 0};
    dev.writeBuffer(*fadeBuffer, 32, size, 16);
}

// The target's height is set to twice the rows, one half for each sighting, so the division is
// exact.
uint32_t SkylinePass::faceRows() const { return faces ? faces->height() / 2 : 0; }

bool SkylinePass::fading() const { return exchange.fade()[1] < 1.0f; }

// Takes the highest ceiling among the samples under the view, over both layers whatever the fade's
// weight, so an older sighting still fading out is counted.
float SkylinePass::ceilingOver(const SkylineColumns::View &v) const {
    // Starting from the horizon means ceilings of −1, where there is no land, never lower the
    // result.
    float most = 0;
    const int n = int(width);
    // The samples a pixel's ceiling is read from (skyline_at's floor), one spare at each end.
    const int first = int(std::floor(v.first * float(n) - 0.5f)) - 1;
    // With 1000 samples, a view from 0.25 spanning 0.25 starts at 248 and takes 253 samples, up to
    // 500. Its last azimuth, 0.5, floors to 499, which leaves one to spare. The cap at n keeps a
    // wide view from reading samples twice.
    const int count = v.span >= 1 ? n : std::min(n, int(std::ceil(v.span * float(n))) + 3);
    for (const std::vector<float> &layer : ceilings) {
        // A layer no sighting has reached yet is empty and is passed over.
        if (layer.size() != size_t(n)) continue;
        // A view starting at azimuth 0 gives a first sample of −2, and % keeps the sign in C++, so
        // n is added before the second % to land on n − 2.
        for (int k = 0; k < count; ++k) most = std::max(most, layer[size_t(((first + k) % n + n) % n)]);
    }
    return most;
}

} // namespace vw::renderer
