#include "render/LeafPass.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/JobPool.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Sampler.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "render/BatchedDraw.h"
#include "render/FieldShaders.h"
#include "render/FoliageAtlas.h"
#include "render/HedgeFarCards.h"
#include "render/LeafSplice.h"
#include "render/MaizeFarCards.h"
#include "render/WindSway.h"
#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/FoliageTexture.h"

namespace vw::leaves {

using namespace vw::gpu;

upload::TextureUpload::Entry foliageTexture(Device &device, const char *label, std::span<const uint8_t> png, bool normal,
                                            std::optional<foliage::TileGrid> grid, uint32_t usage) {
    const texcomp::Codec codec = texcomp::codec(device.features());
    // A CPU device draws the world at a reduced render scale, where the atlases' largest level is
    // seldom sampled: leaving it out saves three quarters of their memory and of its fetch traffic.
    const uint32_t largest = device.features().software ? kSoftwareFoliageLargest : 0;
    foliage::FoliageTexture prepared = foliage::FoliageTexture::prepare(png, grid, codec, normal, largest);
    auto texture = std::make_unique<Texture>(device, "foliage", prepared.width, prepared.height,
                                             texcomp::textureFormat(codec, normal), 1, TextureCopyDst | TextureBinding | usage,
                                             uint32_t(prepared.levels.size()));
    return {label, std::move(texture), std::move(prepared.levels)};
}

TriangleRuns triangleRuns(const std::string &label, const LeafMesh &mesh) {
    TriangleRuns out;
    const size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    // One vertex per index: made whole at once, not grown by copies beside the mesh it comes from.
    out.vertices.reserve(n);
    for (size_t first = 0; first < n; first += kRunTriangles * 3) {
        const size_t end = std::min(n, first + kRunTriangles * 3), start = out.vertices.size();
        for (size_t i = first; i < end; ++i) {
            const uint32_t k = mesh.indices[i];
            if (k >= mesh.vertices.size()) VW_FAULT(label + " mesh index beyond its vertices");
            out.vertices.push_back(mesh.vertices[k]);
        }
        mesh::Chunk chunk = mesh::chunkOf(out.vertices, start, out.vertices.size());
        // The wind moves the vertices a little beyond where they rest.
        chunk.min = chunk.min - Vec3 {kMaxLeafSway, kMaxLeafSway, kMaxLeafSway};
        chunk.max = chunk.max + Vec3 {kMaxLeafSway, kMaxLeafSway, kMaxLeafSway};
        out.chunks.push_back(chunk);
    }
    return out;
}

TriangleRuns triangleRuns(const std::string &label, LeafMesh &&mesh) {
    const size_t n = mesh.indices.size() - mesh.indices.size() % 3;
    bool inOrder = n <= mesh.vertices.size();
    for (size_t i = 0; inOrder && i < n; ++i) inOrder = mesh.indices[i] == i;
    if (!inOrder) {
        TriangleRuns out = triangleRuns(label, std::as_const(mesh));
        freeList(mesh.vertices);
        freeList(mesh.indices);
        return out;
    }
    freeList(mesh.indices);
    // Given back about every 8 MB copied: a page that two such stretches share stays till the end.
    constexpr size_t kReleaseEvery = (size_t(8) << 20) / sizeof(mesh::Vertex);
    TriangleRuns out;
    out.vertices.reserve(n);
    size_t released = 0;
    for (size_t first = 0; first < n; first += kRunTriangles * 3) {
        const size_t end = std::min(n, first + kRunTriangles * 3);
        out.vertices.insert(out.vertices.end(), mesh.vertices.begin() + long(first), mesh.vertices.begin() + long(end));
        mesh::Chunk chunk = mesh::chunkOf(out.vertices, first, end);
        chunk.min = chunk.min - Vec3 {kMaxLeafSway, kMaxLeafSway, kMaxLeafSway};
        chunk.max = chunk.max + Vec3 {kMaxLeafSway, kMaxLeafSway, kMaxLeafSway};
        out.chunks.push_back(chunk);
        if (end - released >= kReleaseEvery) {
            PageAllocator::releaseWithin(mesh.vertices.data() + released, (end - released) * sizeof(mesh::Vertex));
            released = end;
        }
    }
    freeList(mesh.vertices);
    return out;
}

std::vector<renderer::Part> meshParts(Device &device, const std::string &label, LeafMesh mesh) {
    TriangleRuns runs = triangleRuns(label, std::move(mesh));
    if (runs.chunks.empty()) return {};
    return renderer::parts(device, label, runs.vertices, std::move(runs.chunks), false, 0, renderer::kCardPartBytes);
}

LeafPass::LeafPass() = default;
LeafPass::LeafPass(LeafPass &&) noexcept = default;
LeafPass &LeafPass::operator=(LeafPass &&) noexcept = default;
LeafPass::~LeafPass() = default;

bool depthFirstOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.leafDepthFirst.value_or(features.software);
}

bool coverUndecodedOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.leafCoverUndecoded.value_or(features.software);
}

bool coverNearestMipOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.leafCoverNearestMip.value_or(features.software);
}

bool hasCarvedBark(const std::vector<mesh::Vertex> &vertices) {
    for (const auto &v : vertices)
        if (std::lround(v.extra.x) == 14 && v.extra.z - 1000 * std::floor(v.extra.z / 1000) > 50) return true;
    return false;
}

std::unique_ptr<RenderPipeline> leafPipeline(Device &device, const PipelineLayout &layout, const std::string &text,
                                             const Target &target, const char *vertexEntry,
                                             std::vector<VertexBufferLayout> buffers, uint32_t surfaceKinds, bool onDemand,
                                             LeafDraw draw) {
    RenderPipelineDesc d;
    d.label = draw == LeafDraw::cut ? "leaf cut" : "leaves";
    d.layout = &layout;
    // Both draws of depth first take one vertex stage of one text: their depths are then the same
    // to the bit.
    d.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, vertexEntry);
    d.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, draw == LeafDraw::cut ? "fs_cut" : target.dark ? "fs_dusk"
                                                                                                                         : "fs");
    d.buffers = std::move(buffers);
    d.colorFormat = target.format;
    d.encodedOutput = target.encoded;
    d.fragmentFinish = target.vignetted;
    // The shading over its cut's depth keeps its own discards, so a CPU device still tests the
    // depth before it shades; where two cards lie at the same depth both shade, the later drawn
    // staying, as the whole draw's test (at least as near) has it.
    d.depth = draw == LeafDraw::shade ? DepthMode::Equal : DepthMode::Write;
    if (draw == LeafDraw::cut) d.writeMask = 0;
    d.samples = target.samples;
    d.alphaToCoverage = target.samples > 1;
    // The colour is written as it is; the leaf's alpha (its coverage) only adds to the frame's
    // alpha, so a leaf edge never makes an opaque frame see-through.
    d.blend = BlendState {VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE};
    if (target.dark) d.roadPaths = false;
    // Foliage rarely holds a world surface's kinds: the world's ground, road and building shading
    // then stays out of its fragments.
    d.surfaceKinds = surfaceKinds;
    d.surfaceKind = renderer::singleSurfaceKind(surfaceKinds);
    d.riderShadowSoft = target.riderShadowSoft;
    d.airByVertex = target.airByVertex;
    return std::make_unique<RenderPipeline>(device, d, onDemand ? RenderPipeline::Start::onDemand : RenderPipeline::Start::now);
}

void startShaders(const Target &target, const std::string &worldText, const Vegetation &veg) {
    // The texts and entries of create's pipelines, under the same conditions.
    if (veg.leaves.vertices.empty() && veg.nearLeaves.vertices.empty() && veg.maize.vertices.empty() && veg.trees.empty() &&
        veg.grass.empty())
        return;
    const bool mask = target.samples > 1;
    struct Compile {
        std::string text;
        Stage stage;
        const char *entry;
    };
    std::vector<Compile> compiles;
    const auto start = [&](const std::string &text, const char *vertexEntry) {
        compiles.push_back({text, Stage::Vertex, vertexEntry});
        compiles.push_back({text, Stage::Fragment, target.dark ? "fs_dusk" : "fs"});
    };
    const bool depthFirst = target.depthFirst && !mask;
    const std::string leafText = splice(worldText, hasCarvedBark(veg.leaves.vertices) || hasCarvedBark(veg.nearLeaves.vertices),
                                        mask, depthFirst, target.cover);
    start(leafText, "vs_packed");
    if (depthFirst) compiles.push_back({leafText, Stage::Fragment, "fs_cut"});
    const std::string plain = splice(worldText, false, mask);
    if (!veg.trees.empty() && veg.models && !veg.models->empty()) start(plain + "\n" + std::string(treeText()), "vs_tree");
    if (!veg.grass.empty())
        start(plain + "\n" + grass_instances::grassText(renderer::FieldShaders::source("grass"), veg.distanceScale), "vs_grass");
    if (!veg.maize.vertices.empty()) start(maize::MaizeCards::text(plain, mask), "vs_packed");
    // One after the other on one worker: the device's compiles of the first frames, on a thread of
    // their own, keep the other cores. One that create has asked for meanwhile is left to it.
    JobPool::shared().run([compiles = std::move(compiles)] {
        for (const Compile &c : compiles) ShaderCompiler::prepare(c.text, c.stage, c.entry);
    });
}

std::optional<LeafPass> create(Device &device, const Target &target, const BindGroupLayout &globalsLayout,
                               const BindGroupLayout &slotLayout, const std::string &worldText, Vegetation veg) {
    // Trees and grass draw through the leaf pass too: without leaf or maize vertices they would
    // otherwise vanish.
    if (veg.leaves.vertices.empty() && veg.nearLeaves.vertices.empty() && veg.maize.vertices.empty() && veg.trees.empty() &&
        veg.grass.empty())
        return std::nullopt;
    LeafPass p;
    const bool mask = target.samples > 1;
    const bool depthFirst = target.depthFirst && !mask;
    // The cut's own tap of the coverage: a second view of the colour atlas (no texels of its own)
    // and a sampler.
    const CutCover cover = depthFirst ? target.cover : CutCover {};
    std::vector<LayoutEntry> layoutEntries {{0, Binding::Texture, Fragment}, {1, Binding::Texture, Fragment}, {2, Binding::Sampler, Fragment}};
    if (cover.own()) {
        layoutEntries.push_back({3, Binding::Texture, Fragment});
        layoutEntries.push_back({4, Binding::Sampler, Fragment});
    }
    p.foliageLayout = std::make_unique<BindGroupLayout>(device, "foliage", layoutEntries);
    std::vector<upload::TextureUpload::Entry> entries;
    entries.push_back(foliageTexture(device, "leaves", FoliageAtlas::colour(), false, foliage::TileGrid {8, 8},
                                     cover.undecoded ? TextureEncodedView : 0u));
    entries.push_back(foliageTexture(device, "leaves_normal", FoliageAtlas::normal(), true, std::nullopt));
    p.sampler = std::make_unique<Sampler>(device, SamplerDesc {.repeat = false, .linear = true, .linearMip = true, .maxAnisotropy = 4});
    std::vector<GroupEntry> groupEntries {{.binding = 0, .texture = entries[0].texture.get()},
                                          {.binding = 1, .texture = entries[1].texture.get()},
                                          {.binding = 2, .sampler = p.sampler.get()}};
    if (cover.own()) {
        p.coverSampler = std::make_unique<Sampler>(
            device, SamplerDesc {.repeat = false, .linear = true, .linearMip = !cover.nearestMip, .maxAnisotropy = 4});
        groupEntries.push_back({.binding = 3, .texture = entries[0].texture.get(), .encoded = cover.undecoded});
        groupEntries.push_back({.binding = 4, .sampler = p.coverSampler.get()});
    }
    p.bindGroup = std::make_unique<BindGroup>(device, "foliage", *p.foliageLayout, groupEntries);
    p.textures = std::make_unique<upload::TextureUpload>(std::move(entries));
    p.layout = std::make_unique<PipelineLayout>(device, "leaves",
                                                std::vector<const BindGroupLayout *> {&globalsLayout, &slotLayout, p.foliageLayout.get()});
    p.carved = hasCarvedBark(veg.leaves.vertices) || hasCarvedBark(veg.nearLeaves.vertices);
    // The same text for every pipeline of the leaf mesh, so its shaders compile once.
    const std::string leafText = splice(worldText, p.carved, mask, depthFirst, cover);
    const LeafDraw shade = depthFirst ? LeafDraw::shade : LeafDraw::whole;
    const uint32_t meshKinds = renderer::surfaceKindsOf(veg.leaves.vertices) | renderer::surfaceKindsOf(veg.nearLeaves.vertices);
    // Made once the chunks' kinds are known (below), where one of them draws it.
    p.pipeline = leafPipeline(device, *p.layout, leafText, target, "vs_packed", renderer::packedLayout(), meshKinds, true, shade);
    if (depthFirst)
        p.cutPipeline = leafPipeline(device, *p.layout, leafText, target, "vs_packed", renderer::packedLayout(), meshKinds, false,
                                     LeafDraw::cut);
    if (!veg.trees.empty() && veg.models && !veg.models->empty()) {
        auto data = tree_instances::TreeInstances::build(
            veg.trees, *veg.models, tree_instances::Distances::chosen(veg.distanceScale, device.features().software, target.picture),
            veg.sun);
        if (data)
            p.trees = std::make_unique<tree_instances::TreePass>(device, std::move(*data), splice(worldText, false, mask), target,
                                                                 globalsLayout, slotLayout, *p.foliageLayout);
    }
    veg.trees = {};
    p.grass = grass_instances::GrassPass::create(
        device, splice(worldText, false, mask), std::move(veg.grass), veg.distanceScale,
        [&](const std::string &text, const char *entry, std::vector<VertexBufferLayout> buffers) {
            // The grass stage gives every card the twig kind, whatever its corners hold.
            return leafPipeline(device, *p.layout, text, target, entry, std::move(buffers), renderer::kTwigKind);
        });
    if (!veg.maize.vertices.empty())
        p.maize = maize::MaizeCards::create(device, std::move(veg.maize), splice(worldText, false, mask), target, globalsLayout,
                                            slotLayout, *p.foliageLayout, veg.maizeNearOnly,
                                            maize::farCardsOn(device.features(), target.picture));
    p.parts = meshParts(device, "leaves", std::move(veg.leaves));
    {
        TriangleRuns runs = triangleRuns("near leaves", std::move(veg.nearLeaves));
        if (!runs.chunks.empty() && hedgeFarCardsOn(device.features(), target.picture)) {
            p.nearFarParts = renderer::farLevelParts(
                device, "near leaves far", runs.vertices, runs.chunks,
                [](std::span<const mesh::Vertex> cards) { return farHedgeCards(cards); },
                renderer::kCardPartBytes);
        }
        if (!runs.chunks.empty())
            p.nearParts = renderer::parts(device, "near leaves", runs.vertices, std::move(runs.chunks), false, 0, renderer::kCardPartBytes);
    }
    for (auto *list : {&p.nearParts, &p.nearFarParts})
        for (auto &part : *list)
            for (auto &chunk : part.chunks) chunk.detail = mesh::kNearDetail;
    std::vector<uint32_t> sets;
    for (const auto *list : {&p.parts, &p.nearParts, &p.nearFarParts})
        for (const auto &part : *list)
            for (const auto &chunk : part.chunks)
                if (std::find(sets.begin(), sets.end(), chunk.kinds) == sets.end()) sets.push_back(chunk.kinds);
    // The cut stays one pipeline for all the mesh's kinds: its short shader gains little from a
    // pipeline per kind set, and each pipeline holds compiled code of its own.
    if (sets.size() > 1)
        for (uint32_t kinds : sets)
            p.kindPipelines.emplace_back(
                kinds, leafPipeline(device, *p.layout, leafText, target, "vs_packed", renderer::packedLayout(), kinds, false, shade));
    // Where every chunk's kinds have a pipeline of their own, the one for all of them is drawn by no
    // chunk: made ahead, it would only add a compile to the world's start and its code to the start's
    // highest memory (a few MB on a CPU device) until let go as idle.
    if (p.kindPipelines.empty()) p.pipeline->start();
    return p;
}

const RenderPipeline &LeafPass::pipelineFor(uint32_t kinds) const {
    for (const auto &[set, p] : kindPipelines)
        if (set == kinds) return *p;
    return *pipeline;
}

void LeafPass::draw(RenderPass &pass, const renderer::Planes &planes, const BindGroup &globals, const BindGroup &models,
                    uint32_t modelSlotOffset, const renderer::DetailSwitch *detail, renderer::PassBatches *batches,
                    uint32_t batch) const {
    const RenderPipeline *current = nullptr;
    const auto bind = [&](const RenderPipeline &p) {
        if (&p == current) return;
        current = &p;
        pass.setPipeline(p);
        pass.setBindGroup(0, globals);
        pass.setBindGroup(1, models, {modelSlotOffset});
        pass.setBindGroup(2, *bindGroup);
    };
    // The scenery's leaf mesh shows at any distance, its near cards with the near ground.
    struct Shown {
        const renderer::Part *part;
        std::vector<renderer::KindRange> runs;
    };
    std::vector<Shown> shown;
    const auto gather = [&](const std::vector<renderer::Part> &list, const std::vector<std::vector<renderer::PartChunk>> *chunks,
                            const renderer::DetailSwitch *level) {
        for (size_t i = 0; i < list.size(); ++i)
            shown.push_back({&list[i], renderer::groupedByPipeline(
                                           renderer::visibleRuns(chunks ? (*chunks)[i] : list[i].chunks, planes, nullptr, level))});
    };
    gather(parts, nullptr, nullptr);
    for (const bool far : {false, true}) {
        const auto chunks = nearShown(far, detail);
        gather(far ? nearFarParts : nearParts, &chunks, detail);
    }
    renderer::PassBatches unmarked;
    renderer::PassBatches &marks = batches ? *batches : unmarked;
    const auto drawAll = [&](bool cut) {
        renderer::BatchedDraw draw(pass, marks, batch);
        for (const Shown &s : shown)
            for (const auto &run : s.runs) {
                const RenderPipeline *p = cut ? cutPipeline.get() : &pipelineFor(run.kinds);
                if (p != current) draw.flush();
                bind(*p);
                draw.add(s.part->mesh, run.range);
            }
        draw.flush();
        marks.end(pass);
    };
    // Depth first: every card's cut, then the shading of the nearest.
    if (cutPipeline) drawAll(true);
    drawAll(false);
}

std::vector<std::vector<renderer::PartChunk>> LeafPass::nearShown(bool far, const renderer::DetailSwitch *detail) const {
    const std::vector<renderer::Part> &level = far ? nearFarParts : nearParts;
    std::vector<std::vector<renderer::PartChunk>> out(level.size());
    const bool twoLevels = !nearFarParts.empty() && detail;
    if (far && !twoLevels) return out;
    const float farFrom = twoLevels ? hedgeFarFrom(detail->renderScale) : 3.4028235e38f;
    for (size_t i = 0; i < level.size(); ++i)
        for (const renderer::PartChunk &c : level[i].chunks) {
            float distance = 0;
            if (twoLevels) {
                const Vec3 &e = detail->eye;
                const float dx = std::max({c.min.x - e.x, 0.0f, e.x - c.max.x});
                const float dy = std::max({c.min.y - e.y, 0.0f, e.y - c.max.y});
                const float dz = std::max({c.min.z - e.z, 0.0f, e.z - c.max.z});
                distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            }
            // A box of no number keeps the near cards.
            if ((distance >= farFrom) == far) out[i].push_back(c);
        }
    return out;
}

void LeafPass::drawGrass(RenderPass &pass, const renderer::Planes &planes, Vec3 eye, const BindGroup &globals,
                         const BindGroup &models, uint32_t modelSlotOffset) const {
    if (!grass) return;
    const std::vector<renderer::Range> ranges = grass->visible(planes, eye);
    if (ranges.empty()) return;
    pass.setPipeline(*grass->pipeline);
    pass.setBindGroup(0, globals);
    pass.setBindGroup(1, models, {modelSlotOffset});
    pass.setBindGroup(2, *bindGroup);
    grass->draw(pass, ranges);
}

void LeafPass::drawMaize(RenderPass &pass, const renderer::Planes &planes, const BindGroup &globals, const BindGroup &models,
                         uint32_t modelSlotOffset, const renderer::DetailSwitch *detail) const {
    if (maize) maize->draw(pass, planes, globals, models, modelSlotOffset, *bindGroup, detail);
}

} // namespace vw::leaves
