#include "render/RiderPass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Sampler.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "render/RiderTextureSet.h"
#include "render/ShaderCompose.h"
#include "textures/RiderTextures.h"
#include "textures/TextureCompression.h"
#include "textures/TextureUpload.h"

extern "C" const char vw_shader_skinning[];
extern "C" const char vw_shader_rider[];
extern "C" const char vw_shader_shadow[];
__asm__(".section .rodata\n"
        ".global vw_shader_skinning\nvw_shader_skinning:\n.incbin \"" VW_SHADERS_DIR "/skinning.glsl\"\n.byte 0\n"
        ".global vw_shader_rider\nvw_shader_rider:\n.incbin \"" VW_SHADERS_DIR "/rider.glsl\"\n.byte 0\n"
        ".global vw_shader_shadow\nvw_shader_shadow:\n.incbin \"" VW_SHADERS_DIR "/shadow.glsl\"\n.byte 0\n"
        ".previous\n");

namespace vw::renderer {

using namespace vw::gpu;

namespace {

std::vector<VertexBufferLayout> skinLayout() {
    return {{92, false, {{0, VK_FORMAT_R32G32B32_SFLOAT, 0}, {1, VK_FORMAT_R32G32B32_SFLOAT, 12}, {2, VK_FORMAT_R32G32B32_SFLOAT, 24}, {3, VK_FORMAT_R32G32B32A32_SFLOAT, 36}, {4, VK_FORMAT_R32G32B32A32_UINT, 52}, {5, VK_FORMAT_R32G32B32A32_SFLOAT, 68}, {6, VK_FORMAT_R32G32_SFLOAT, 84}}}};
}

constexpr uint32_t kSlots = 65;

// A rider pipeline of the world module over skinned vertices, depth written.
RenderPipelineDesc riderPipeline(const char *label, const PipelineLayout &layout, const std::string &text, const char *vs,
                                 const char *fs, VkFormat format, uint32_t samples) {
    RenderPipelineDesc d;
    d.label = label;
    d.layout = &layout;
    d.vertexSpirv = ShaderCompiler::compileAsync(text, Stage::Vertex, vs);
    d.fragmentSpirv = ShaderCompiler::compileAsync(text, Stage::Fragment, fs);
    d.buffers = skinLayout();
    d.colorFormat = format;
    d.depth = DepthMode::Write;
    d.samples = samples;
    d.roadPaths = true;
    // Every rider vertex is of the rider kind: the ground, road and building shading stay out.
    d.surfaceKinds = surfaceKindBit(3);
    d.surfaceKind = 3;
    return d;
}

// The lens variant writes no alpha: the lens reads the scene's alpha as its own.
void lensVariant(RenderPipelineDesc &d, const char *label) {
    d.label = label;
    d.writeMask = VK_COLOR_COMPONENT_R_BIT | VK_COLOR_COMPONENT_G_BIT | VK_COLOR_COMPONENT_B_BIT;
}

} // namespace

bool RiderPass::oneTapSelfShadow(const DeviceFeatures &features, const WorldSwitches::Picture &picture, float renderScale) {
    return picture.riderSelfShadowScaled.value_or(features.software) && renderScale < 0.5f;
}

bool RiderPass::reliefOn(const DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.riderRelief.value_or(!features.software);
}

std::string RiderPass::worldModuleText() {
    // The world's shading takes the dressed fragment instead of its inputs.
    std::string text = ShaderCompose::compose(Module::World, {{"vec4 shade_any(bool dusk) {",
                                                               "vec4 shade_any(bool dusk, vec3 v_normal, vec3 v_color, vec4 v_extra) {"}});
    text += "\n";
    text += vw_shader_skinning;
    text += "\n";
    text += vw_shader_rider;
    return text;
}

std::string RiderPass::shadowModuleText() {
    std::string text = "#define VW_SKIN_ALONE 1\n";
    text += vw_shader_skinning;
    text += "\n";
    text += vw_shader_shadow;
    return text;
}

RiderPass::RiderPass(Device &dev, const RiderPassSetup &r, bool lens)
    : device(dev), format(r.format), samples(r.samples), dark(r.dark), lensOn(lens), haze(r.haze), encoded(r.encoded),
      vignetted(r.vignetted), reliefShown(reliefOn(dev.features(), r.picture)), shadowReach(r.shadowReach), picture(r.picture), worldText(worldModuleText()) {
    skinnedLayout =
        std::make_unique<PipelineLayout>(dev, "skinned rider", std::vector<const BindGroupLayout *> {r.globals, r.slot, r.slot});
    shadowLayout =
        std::make_unique<PipelineLayout>(dev, "skinned shadow", std::vector<const BindGroupLayout *> {r.uniform, r.slot, r.slot});
    RenderPipelineDesc d = riderPipeline("skinned rider", *skinnedLayout, worldText, "vs_rider", dark ? "fs_rider_dusk" : "fs_rider",
                                         format, samples);
    d.encodedOutput = encoded;
    d.fragmentFinish = vignetted;
    d.haze = haze;
    d.riderShadowReach = shadowReach;
    d.riderRelief = reliefShown;
    // The sky behind a rider's haze as the world's surfaces work it out on this device: across a
    // rider the view ray turns so little that per vertex it is the same colour.
    d.airByVertex = Renderer::airByVertex(dev.features(), picture, dark);
    // The variants are made as frames need them: with the lens on, a clear backdrop draws the plain
    // pair and every other frame the lens pair, which is known only once the host has set the world
    // up; riders beyond the shadow map's square take none of its lookups, which a CPU device would
    // otherwise run for every fragment; and the fabric's pipelines wait for the kit's designs.
    skinnedDesc = d;
    const std::string shadowText = shadowModuleText();
    RenderPipelineDesc s;
    s.label = "skinned shadow";
    s.layout = shadowLayout.get();
    s.vertexSpirv = ShaderCompiler::compileAsync(shadowText, Stage::Vertex, "vs_skin");
    s.buffers = skinLayout();
    s.depth = DepthMode::LessWrite;
    s.samples = 1;
    // The sun's nearest surface along a ray faces it: the levels' surfaces are closed and wound
    // outwards, or laid out both ways where they may show their back (RiderLodMeshes::order). The
    // shadow leaves out the triangles facing away from the sun, as the main pass leaves out those
    // facing away from the eye, to the same depth.
    s.cullBack = true;
    shadow = std::make_unique<RenderPipeline>(dev, s);

    mapsLayout = std::make_unique<BindGroupLayout>(dev, "rider maps",
                                                   std::vector<LayoutEntry> {{0, Binding::Uniform, Vertex | Fragment},
                                                                             {1, Binding::Texture, Fragment},
                                                                             {2, Binding::Texture, Fragment},
                                                                             {3, Binding::Sampler, Fragment}});
    paintedLayout = std::make_unique<PipelineLayout>(
        dev, "painted rider",
        std::vector<const BindGroupLayout *> {r.globals, r.slot, r.slot, mapsLayout.get()});
    material = std::make_unique<Buffer>(dev, "rider maps", 48, BufferUniform | BufferCopyDst, false);
    mapsSampler = std::make_unique<Sampler>(dev, SamplerDesc {.repeat = true, .linear = true, .linearMip = true, .maxAnisotropy = 4});
}

RiderPass::~RiderPass() { cancelPending(); }
RiderPass::Retired::Retired() = default;
RiderPass::Retired::~Retired() = default;
RiderPass::Retired::Retired(Retired &&) noexcept = default;
RiderPass::Retired &RiderPass::Retired::operator=(Retired &&) noexcept = default;

const RenderPipeline &RiderPass::variant(const Variant &v) {
    std::unique_ptr<RenderPipeline> &p = variants[v];
    if (p) return *p;
    // Each kind counts apart in the device's live pipelines; the designs share their kind's label.
    static const char *const labels[2][3][2] = {
        {{"skinned rider (beyond the shadow, no fabric)", "skinned rider (beyond the shadow)"},
         {"skinned rider (one-tap shadow, no fabric)", "skinned rider (one-tap shadow)"},
         {"skinned rider (no fabric)", "skinned rider"}},
        {{"skinned rider (lens, beyond the shadow, no fabric)", "skinned rider (lens, beyond the shadow)"},
         {"skinned rider (lens, one-tap shadow, no fabric)", "skinned rider (lens, one-tap shadow)"},
         {"skinned rider (lens, no fabric)", "skinned rider (lens)"}}};
    // Without the rider's shadow no rider is beyond it: each draws as the plain kind.
    const int taps = v.taps == 0 && shadowReach ? 0 : v.taps == 1 ? 1
                                                                  : 2;
    RenderPipelineDesc d = skinnedDesc;
    d.label = labels[v.lens][taps][v.fabric];
    d.riderFabric = v.fabric;
    // A rider's back faces lie behind its front ones, where the depth test would throw away their
    // shading after the fact; the triangles whose back can show come twice (RiderLodMeshes::order).
    d.cullBack = true;
    d.riderShadowReach = shadowReach && v.taps > 0;
    d.riderShadowSoft = v.taps == 4;
    d.riderJerseyDesign = v.jersey;
    d.riderBibDesign = v.bib;
    if (v.lens) lensVariant(d, d.label);
    p = std::make_unique<RenderPipeline>(device, d, RenderPipeline::Start::onDemand);
    return *p;
}

void RiderPass::setDesigns(uint8_t jersey, uint8_t bib) {
    const int8_t j = int8_t(jersey), b = int8_t(bib);
    // The old designs' pipelines go (a frame still in flight keeps them until it finishes).
    std::erase_if(variants, [&](const auto &e) { return e.first.fabric && (e.first.jersey != j || e.first.bib != b); });
    jerseyDesign = j;
    bibDesign = b;
    if (lensOn) return;
    // Without the lens the near rider's pair is known: it is made while the world is set up.
    const uint8_t taps = shadowReach ? 4 : 0;
    variant({true, false, taps, j, b}).start();
    if (reliefShown) variant({false, false, taps, -1, -1}).start();
}

void RiderPass::retire(std::vector<RiderLodMeshes> oldLods, std::unique_ptr<upload::TextureUpload> oldTextures,
                       std::unique_ptr<BindGroup> oldGroup) {
    Retired r;
    r.after = device.lastSubmitted();
    r.lods = std::move(oldLods);
    r.textures = std::move(oldTextures);
    r.group = std::move(oldGroup);
    retired.push_back(std::move(r));
}

void RiderPass::setLods(const std::vector<rider::RiderLod> &levels) {
    std::vector<RiderLodMeshes> next;
    next.reserve(levels.size());
    for (const auto &l : levels) next.push_back(RiderLodMeshes::create(device, l));
    // Queue writes to the old buffers may still wait for the next submit: keep them past it.
    retire(std::move(lods), nullptr, nullptr);
    lods = std::move(next);
}

std::vector<const RiderDraw *> RiderPass::mainPassOrder(const std::vector<RiderDraw> &draws, const Planes &planes) {
    std::vector<const RiderDraw *> out;
    for (const auto &d : draws)
        if (sphereVisible(planes, d.centre, d.radius)) out.push_back(&d);
    if (out.size() > 1)
        std::stable_sort(out.begin() + 1, out.end(), [](const RiderDraw *a, const RiderDraw *b) { return a->lod < b->lod; });
    return out;
}

uint64_t RiderPass::triangles(size_t level) const { return level < lods.size() ? lods[level].total / 3 : 0; }

void RiderPass::draw(RenderPass &pass, bool shadowPass, const std::vector<const RiderDraw *> &riders, const FrameBindings &b,
                     bool clearBackdrop, float renderScale) {
    const uint64_t submitted = device.lastSubmitted();
    std::erase_if(retired, [&](const Retired &old) { return old.after < submitted; });
    if (lods.empty() || riders.empty()) return;
    const bool paintedPath = !shadowPass && materialGroup && paintedPipeline;
    const bool lensVariant = lensOn && !clearBackdrop;
    // The main pass's pipeline for a rider's fabric or the rest of it.
    const uint8_t nearTaps = oneTapSelfShadow(device.features(), picture, renderScale) ? 1 : 4;
    if (drawnTaps != 0 && drawnTaps != nearTaps) // a frame still in flight keeps them until it finishes
        std::erase_if(variants, [&](const auto &e) { return e.first.taps == drawnTaps; });
    drawnTaps = nearTaps;
    auto skinnedFor = [&](bool fabric, const RiderDraw &rd) -> const RenderPipeline & {
        const uint8_t taps = shadowReach && rd.shadowed ? nearTaps : 0;
        return variant({fabric, lensVariant, taps, fabric ? jerseyDesign : int8_t(-1), fabric ? bibDesign : int8_t(-1)});
    };
    if (shadowPass) {
        pass.setPipeline(*shadow);
        pass.setBindGroup(0, *b.shadowGlobals, {0});
    } else {
        // Every pipeline the riders need starts before the first is waited for.
        for (const RiderDraw *rd : riders) {
            skinnedFor(true, *rd).start();
            if (reliefShown) skinnedFor(false, *rd).start();
        }
    }
    auto clothEnd = [&](const RiderLodMeshes &m) {
        if (!paintedPath) return m.cardsStart;
        return riderLayerPainted ? m.clothEnd : m.riderEnd;
    };
    // pieces: 0 the whole range, 1 its fabric triangles only, 2 the rest only.
    // `pick` names the main pass's pipeline for a rider (none: the one set stays).
    auto loop = [&](bool paintedLoop, int pieces, const std::function<const RenderPipeline *(const RiderDraw &)> &pick) {
        const RiderLodMeshes *bound = nullptr;
        const RenderPipeline *current = nullptr;
        for (const RiderDraw *rd : riders) {
            if (rd->matrixSlot >= kSlots || rd->poseSlot >= kSlots) continue;
            const RiderLodMeshes &m = lods[std::min<size_t>(rd->lod, lods.size() - 1)];
            const uint32_t first = paintedLoop ? clothEnd(m) : 0, end = paintedLoop ? m.total : clothEnd(m);
            if (end <= first) continue;
            std::array<std::pair<uint32_t, uint32_t>, 3> ranges {};
            size_t count = 0;
            if (pieces == 0) {
                ranges[count++] = {first, end};
            } else {
                const uint32_t starts[3] = {0, m.clothEnd, m.riderEnd}, ends[3] = {m.clothEnd, m.riderEnd, m.cardsStart};
                for (size_t g = 0; g < 3; ++g) {
                    const uint32_t a = pieces == 1 ? starts[g] : m.fabricEnds[g], b = pieces == 1 ? m.fabricEnds[g] : ends[g];
                    const uint32_t lo = std::max(a, first), hi = std::min(b, end);
                    if (hi > lo) ranges[count++] = {lo, hi};
                }
            }
            if (count == 0) continue;
            if (const RenderPipeline *p = pick(*rd); p && p != current) {
                pass.setPipeline(*p);
                pass.setBindGroup(0, *b.globals);
                current = p;
            }
            if (&m != bound) {
                pass.setVertexBuffer(0, *m.vertices);
                pass.setIndexBuffer(*m.indices);
                bound = &m;
            }
            pass.setBindGroup(1, *b.models, {rd->matrixSlot * 256});
            pass.setBindGroup(2, *b.skeletons, {rd->poseSlot * 1536});
            for (size_t i = 0; i < count; ++i)
                pass.drawIndexed(ranges[i].second - ranges[i].first, 1, ranges[i].first, 0, 0);
        }
    };
    auto keep = [](const RiderDraw &) -> const RenderPipeline * { return nullptr; };
    if (shadowPass) {
        loop(false, 0, keep);
    } else if (!reliefShown) {
        // Without the fabric's relief the rest of a rider (skin, helmet, shoes, bike) shades in the
        // fabric's pipeline just as in its own: its flat kit id weighs every kit colour and sheen at
        // zero. One pipeline and one draw a rider, where a CPU device keeps megabytes a pipeline.
        loop(false, 0, [&](const RiderDraw &rd) { return &skinnedFor(true, rd); });
    } else {
        // The fabric with the kit's full shading, then the rest without it.
        loop(false, 1, [&](const RiderDraw &rd) { return &skinnedFor(true, rd); });
        loop(false, 2, [&](const RiderDraw &rd) { return &skinnedFor(false, rd); });
    }
    if (!paintedPath) return;
    pass.setPipeline(lensVariant && paintedLens ? *paintedLens : *paintedPipeline);
    pass.setBindGroup(0, *b.globals);
    pass.setBindGroup(3, *materialGroup);
    loop(true, 0, keep);
}

uint32_t RiderPass::largestImage() const { return std::min<uint32_t>(device.limits().maxImageDimension2D, 4096); }

bool RiderPass::setTextures(const std::array<RiderImageSet, 6> &layers, std::array<float, 3> tint, bool riderPainted,
                            std::string &refusal) {
    auto set = RiderTextureSet::make(layers, tint, largestImage(), texcomp::codec(device.features()), refusal);
    if (!set) return false;
    cancelPending(); // this set comes after whatever was being made
    makePaintedPipelines();
    adopt(std::move(*set), riderPainted);
    return true;
}

void RiderPass::setTexturesLater(std::shared_future<std::shared_ptr<RiderTextureSet>> set, std::shared_ptr<std::atomic<bool>> cancel,
                                 bool riderPainted) {
    cancelPending();
    // Their shaders compile while the set is made, so the frame that takes it need not wait.
    makePaintedPipelines();
    pending = std::move(set);
    pendingCancel = std::move(cancel);
    pendingRiderPainted = riderPainted;
}

bool RiderPass::adoptReady(bool wait) {
    if (!pending.valid()) return false;
    auto ready = [](const auto &f) { return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    // Made again should they have been released as idle while the set was being made.
    paintedPipeline->start();
    if (paintedLens) paintedLens->start();
    if (!wait && (!ready(pending) || !paintedPipeline->ready() || (paintedLens && !paintedLens->ready()))) return false;
    std::shared_future<std::shared_ptr<RiderTextureSet>> taken = std::move(pending);
    pending = {};
    pendingCancel.reset();
    // A failed set is not tried again; its fault goes to the caller. Nobody else holds the set.
    adopt(std::move(*taken.get()), pendingRiderPainted);
    return true;
}

void RiderPass::cancelPending() {
    if (pendingCancel) pendingCancel->store(true);
    pendingCancel.reset();
    pending = {};
}

void RiderPass::makePaintedPipelines() {
    if (paintedPipeline) return;
    RenderPipelineDesc d = riderPipeline("painted rider", *paintedLayout, worldText, "vs_rider_painted",
                                         dark ? "fs_rider_painted_dusk" : "fs_rider_painted", format, samples);
    d.encodedOutput = encoded;
    d.fragmentFinish = vignetted;
    d.haze = haze;
    d.riderShadowReach = shadowReach;
    d.airByVertex = Renderer::airByVertex(device.features(), picture, dark);
    paintedPipeline = std::make_unique<RenderPipeline>(device, d);
    if (lensOn) {
        lensVariant(d, "painted rider (lens)");
        paintedLens = std::make_unique<RenderPipeline>(device, d);
    }
}

void RiderPass::adopt(RiderTextureSet set, bool riderPainted) {
    std::vector<upload::TextureUpload::Entry> entries;
    const uint32_t layers = 6;
    entries.push_back(rider_textures::textureOf(device, set.codec, set.size, layers, false, std::move(set.diffuse), "rider_diffuse"));
    entries.push_back(rider_textures::textureOf(device, set.codec, set.size, layers, true, std::move(set.maps), "rider_maps"));
    retire({}, std::move(textures), std::move(materialGroup));
    textures = std::make_unique<upload::TextureUpload>(std::move(entries));
    textures->upload(device);
    materialGroup = std::make_unique<BindGroup>(device, "rider maps", *mapsLayout,
                                                std::vector<GroupEntry> {{.binding = 0, .buffer = material.get(), .size = 48},
                                                                         {.binding = 1, .texture = &textures->texture(0)},
                                                                         {.binding = 2, .texture = &textures->texture(1)},
                                                                         {.binding = 3, .sampler = mapsSampler.get()}});
    device.writeBuffer(*material, 0, set.uniform.data(), sizeof set.uniform);
    layerMaps = set.layerMaps;
    riderLayerPainted = riderPainted;
    texcomp::release();
}

void RiderPass::dropTextures() {
    cancelPending();
    retire({}, std::move(textures), std::move(materialGroup));
    riderLayerPainted = false;
}

} // namespace vw::renderer
