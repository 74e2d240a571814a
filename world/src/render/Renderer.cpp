#include "render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <cstdio>

#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Sampler.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "render/FineDetail.h"
#include "render/GroundResidence.h"
#include "render/Indexed.h"
#include "render/MaizeCards.h"
#include "render/MaizeFarCards.h"
#include "render/MaizeTopPass.h"
#include "render/ShaderCompose.h"
#include "textures/TextureUpload.h"

namespace vw::renderer {

namespace {

// Each kind of variant counts apart in the device's live pipelines.
const char *variantLabel(bool land, bool shadowed, bool mapView, bool mapOthers) {
    if (mapView && mapOthers) {
        if (shadowed) return land ? "land (shadowed map variant with riders)" : "world (shadowed map variant with riders)";
        return land ? "land (map variant with riders)" : "world (map variant with riders)";
    }
    if (mapView) {
        if (shadowed) return land ? "land (shadowed map variant)" : "world (shadowed map variant)";
        return land ? "land (map variant)" : "world (map variant)";
    }
    if (shadowed) return land ? "land (shadowed variant)" : "world (shadowed variant)";
    return land ? "land (variant)" : "world (variant)";
}

} // namespace

using namespace vw::gpu;

namespace {

// The world pass's text. With far land, its lids, buildings and roads take no contour lines and
// no wrapped dusk light.
std::string worldShaderText(bool farField) {
    std::string text = ShaderCompose::compose(Module::World);
    if (farField) ShaderCompose::replaceEvery(text, "/*FAR_CONTOURS*/", "&& v_extra.w > -2.5");
    return text;
}

// The pipelines of the ground and the far land hand on only the frame's first flat values (see
// world.glsl).
std::string groundShaderText(const std::string &worldText) { return "#define VW_FRAME_FLAT_ONLY 1\n" + worldText; }

// The faceted ground's text: the ground's, each face lit flat (see world.glsl).
std::string facetedGroundText(const std::string &groundText) { return "#define VW_GROUND_FACES 1\n" + groundText; }

} // namespace

void Renderer::startShaders(const DeviceFeatures &features, VkFormat format, const RendererOptions &options) {
    // The same texts and entries as the constructor's, in the order the first frames need them.
    const RendererSetup setup = setupFor(features, format, options);
    const bool dark = setup.dark;
    const std::string worldText = worldShaderText(setup.farField);
    const std::string groundText = groundShaderText(worldText);
    const char *surface = dark ? "fs_dusk" : "fs";
    ShaderCompiler::compileAsync(groundText, Stage::Vertex, "vs_packed");
    ShaderCompiler::compileAsync(groundText, Stage::Fragment, surface);
    {
        // Nearly every course's plain ground is laid out faceted, and the first frame draws it:
        // left to the constructor, its pair was the one compile that first frame waited for.
        const std::string facesText = facetedGroundText(groundText);
        ShaderCompiler::compileAsync(facesText, Stage::Vertex, "vs_packed");
        ShaderCompiler::compileAsync(facesText, Stage::Fragment, surface);
    }
    ShaderCompiler::compileAsync(worldText, Stage::Vertex, "vs_packed");
    ShaderCompiler::compileAsync(worldText, Stage::Fragment, surface);
    {
        // A gradual start's first frames draw the riders: left to the rider pass, their pair was
        // the one compile those frames waited for after the build.
        const std::string riderText = RiderPass::worldModuleText();
        ShaderCompiler::compileAsync(riderText, Stage::Vertex, "vs_rider");
        ShaderCompiler::compileAsync(riderText, Stage::Fragment, dark ? "fs_rider_dusk" : "fs_rider");
    }
    const std::string backdropText = ShaderCompose::compose(Module::Backdrop);
    if (skyByVertex(features, setup.picture, dark)) {
        ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sky_grid");
        ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "sky_grid");
        ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sun");
        ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "sky_sun");
    } else {
        ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sky");
        ShaderCompiler::compileAsync(backdropText, Stage::Fragment, dark ? "sky_dusk" : "sky");
    }
    ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs");
    ShaderCompiler::compileAsync(backdropText, Stage::Vertex, dark ? "vs_vignette" : "vs_vignette_ring");
    ShaderCompiler::compileAsync(backdropText, Stage::Fragment, dark ? "composite_dusk" : "composite");
    ShaderCompiler::compileAsync(backdropText, Stage::Fragment, dark ? "vignette_dusk" : "vignette");
    if (setup.edgeAa) {
        // A CPU device's frames below full scale: the scene smoothed and stretched.
        ShaderCompiler::compileAsync(backdropText, Stage::Fragment, dark ? "upscale_dusk" : "upscale");
        if (setup.picture.stretchSmooth.value_or(true)) {
            ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "smooth_scene");
            if (setup.picture.stretchSmoothMarked.value_or(true)) ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "smooth_scene_marks");
        }
    }
}

void Renderer::makeLayouts() {
    Device &dev = device;
    const uint32_t vf = Vertex | Fragment;
    globalsLayout = std::make_unique<BindGroupLayout>(
        dev, "globals",
        std::vector<LayoutEntry> {{0, Binding::Uniform, vf},
                                  {1, Binding::Texture, Fragment},
                                  {2, Binding::Sampler, Fragment},
                                  {3, Binding::Texture, Fragment},
                                  {4, Binding::Sampler, Fragment},
                                  {5, Binding::Texture, Fragment},
                                  {6, Binding::Sampler, Fragment}});
    uniformLayout = std::make_unique<BindGroupLayout>(dev, "uniform", std::vector<LayoutEntry> {{0, Binding::UniformDynamic, vf}});
    slotLayout = std::make_unique<BindGroupLayout>(dev, "slot", std::vector<LayoutEntry> {{0, Binding::UniformDynamic, vf}});
    sceneLayout = std::make_unique<BindGroupLayout>(
        dev, "scene", std::vector<LayoutEntry> {{0, Binding::Texture, Fragment}, {1, Binding::Sampler, Fragment}});
    worldLayout = std::make_unique<PipelineLayout>(dev, "world", std::vector<const BindGroupLayout *> {globalsLayout.get(), slotLayout.get()});
    backdropLayout = std::make_unique<PipelineLayout>(dev, "backdrop", std::vector<const BindGroupLayout *> {globalsLayout.get()});
    compositeLayout = std::make_unique<PipelineLayout>(dev, "composite", std::vector<const BindGroupLayout *> {globalsLayout.get(), sceneLayout.get()});

    sceneSampler = std::make_unique<Sampler>(dev, SamplerDesc {});
    shadowSampler = std::make_unique<Sampler>(dev, SamplerDesc {.compareLessEqual = true});
}

// Each frame slot's globals, model matrices (the world's own identity at its slot) and rider
// skeletons (every bone at rest).
void Renderer::makeFrameBuffers() {
    Device &dev = device;
    std::vector<uint8_t> models(16896, 0);
    Mat4 id = Mat4::identity();
    std::memcpy(models.data() + kWorldSlotOffset, id.m.data(), 64);
    std::vector<float> bones(99840 / 4, 0);
    for (size_t b = 0; b < 65 * 48; ++b) bones[b * 8 + 3] = 1; // real (0, 0, 0, 1), dual zero
    for (FrameSlot &f : frameSlots) {
        f.globals = std::make_unique<Buffer>(dev, "globals", sizeof(Globals), BufferUniform | BufferCopyDst, false);
        f.models = std::make_unique<Buffer>(dev, "models", 16896, BufferUniform | BufferCopyDst | BufferCopySrc, false);
        f.skeletons = std::make_unique<Buffer>(dev, "rider skeletons", 99840, BufferUniform | BufferCopyDst | BufferCopySrc, false);
        dev.writeBuffer(*f.models, 0, models.data(), models.size());
        dev.writeBuffer(*f.skeletons, 0, bones.data(), 99840);
    }
}

void Renderer::makeFrameGroups() {
    Device &dev = device;
    for (FrameSlot &f : frameSlots) {
        f.shadowGlobalsGroup = std::make_unique<BindGroup>(
            dev, "shadow globals", *uniformLayout, std::vector<GroupEntry> {{.binding = 0, .buffer = f.globals.get(), .size = sizeof(Globals)}});
        f.modelsGroup = std::make_unique<BindGroup>(dev, "models", *slotLayout,
                                                    std::vector<GroupEntry> {{.binding = 0, .buffer = f.models.get(), .size = 80}});
        f.skeletonsGroup = std::make_unique<BindGroup>(dev, "rider skeletons", *slotLayout,
                                                       std::vector<GroupEntry> {{.binding = 0, .buffer = f.skeletons.get(), .size = 1536}});
    }
}

// The sky (by vertex on a CPU device, with the sun apart), the vignette, the composites and, below
// full scale on a CPU device, the stretch, its smoothing and the opaque pass.
void Renderer::makeBackdropPipelines(const std::string &backdropText, VkFormat fmt) {
    Device &dev = device;
    auto vsFull = ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs");
    auto vsVignette = setup_.dark ? ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_vignette") : vsFull;
    RenderPipelineDesc sd;
    sd.label = "sky";
    sd.layout = backdropLayout.get();
    sd.vertexSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sky");
    sd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, setup_.dark ? "sky_dusk" : "sky");
    sd.colorFormat = fmt;
    sd.encodedOutput = setup_.drawsEncoded;
    sd.fragmentFinish = setup_.vignettedFragments;
    sd.depth = DepthMode::Test;
    sd.samples = setup_.samples;
    const bool skyGrid = skyByVertex(dev.features(), setup_.picture, setup_.dark);
    if (skyGrid) {
        sd.vertexSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sky_grid");
        sd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "sky_grid");
        backdrop_.skyVertices = kSkyGridVertices;
        // Drawn first, over the cleared depth (World::render): there is nothing to test, and testing
        // it cost a CPU device as much again as its colour.
        sd.depth = DepthMode::Always;
        // The sky by vertex takes the vignette at its corners wherever the world pass's fragments
        // take it (World::render), and its colour comes encoded from them.
        sd.fragmentFinish = false;
    }
    // A skyline pass draws the sky of most courses in its place: made when first drawn.
    backdrop_.sky = std::make_unique<RenderPipeline>(dev, sd, RenderPipeline::Start::onDemand);
    if (skyGrid) {
        RenderPipelineDesc ud = sd;
        ud.label = "sun";
        ud.vertexSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_sun");
        ud.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "sky_sun");
        backdrop_.sun = std::make_unique<RenderPipeline>(dev, ud, RenderPipeline::Start::onDemand);
        RenderPipelineDesc kd = sd;
        kd.label = "sky (vignetted)";
        kd.skyVignette = true;
        backdrop_.skyVignetted = std::make_unique<RenderPipeline>(dev, kd, RenderPipeline::Start::onDemand);
        ud.label = "sun (vignetted)";
        ud.skyVignette = true;
        backdrop_.sunVignetted = std::make_unique<RenderPipeline>(dev, ud, RenderPipeline::Start::onDemand);
    }
    RenderPipelineDesc vd = sd;
    vd.label = "vignette";
    vd.vertexSpirv = setup_.dark ? vsVignette : ShaderCompiler::compileAsync(backdropText, Stage::Vertex, "vs_vignette_ring");
    backdrop_.vignetteVertices = setup_.dark ? 3 : 6 * 32;
    vd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, setup_.dark ? "vignette_dusk" : "vignette");
    vd.depth = DepthMode::Always;
    vd.encodedOutput = false; // it blends: over the sRGB view, in a pass of its own when the world pass is encoded
    vd.fragmentFinish = false;
    vd.blend = BlendState {setup_.dark ? VK_BLEND_FACTOR_ONE : VK_BLEND_FACTOR_SRC_ALPHA, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
                           VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA};
    // Drawn only by a frame without a scene target.
    backdrop_.vignette = std::make_unique<RenderPipeline>(dev, vd, RenderPipeline::Start::onDemand);
    if (skyGrid) {
        vd.label = "vignette (land)";
        vd.depth = DepthMode::Less;
        backdrop_.landVignette = std::make_unique<RenderPipeline>(dev, vd, RenderPipeline::Start::onDemand);
    }
    RenderPipelineDesc cd;
    cd.label = "composite";
    cd.layout = compositeLayout.get();
    cd.vertexSpirv = vsVignette;
    cd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, setup_.dark ? "composite_dusk" : "composite");
    cd.colorFormat = fmt;
    cd.encodedOutput = setup_.drawsEncoded;
    cd.sceneAa = setup_.edgeAa;
    // Which composite a frame takes (the lens's, the clear backdrop's or the plain one) is only
    // known once the host has set the world up: each is made when first drawn.
    backdrop_.composite = std::make_unique<RenderPipeline>(dev, cd, RenderPipeline::Start::onDemand);
    cd.label = "composite (clear backdrop)";
    cd.vertexSpirv = vsFull;
    cd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "composite_clear");
    backdrop_.compositeClear = std::make_unique<RenderPipeline>(dev, cd, RenderPipeline::Start::onDemand);
    if (setup_.edgeAa) {
        // A CPU device's frames below full scale: the reduced scene stretched by one tap a pixel.
        cd.label = "composite (stretch)";
        cd.vertexSpirv = vsVignette;
        cd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, setup_.dark ? "upscale_dusk" : "upscale");
        backdrop_.compositeStretch = std::make_unique<RenderPipeline>(dev, cd, RenderPipeline::Start::onDemand);
        if (setup_.picture.stretchSmooth.value_or(true)) {
            // Writes the smoothed scene still encoded, as the stretch reads it.
            RenderPipelineDesc md = cd;
            md.label = "scene smoothing";
            md.vertexSpirv = vsFull;
            md.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "smooth_scene");
            md.colorFormat = gpu::encodedFormat(fmt);
            md.encodedOutput = false;
            if (setup_.picture.stretchSmoothMarked.value_or(true)) {
                // The texels as they are with the edges marked in a depth of their own, then the
                // smoothing over the marks alone (see backdrop.glsl).
                RenderPipelineDesc kd = md;
                kd.label = "scene smoothing (edges marked)";
                kd.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "smooth_scene_marks");
                kd.depth = DepthMode::Write;
                backdrop_.sceneSmoothMarks = std::make_unique<RenderPipeline>(dev, kd, RenderPipeline::Start::onDemand);
                md.depth = DepthMode::AtMost;
            }
            backdrop_.sceneSmooth = std::make_unique<RenderPipeline>(dev, md, RenderPipeline::Start::onDemand);
        }
        RenderPipelineDesc od = sd;
        od.label = "opaque";
        od.vertexSpirv = vsFull;
        od.fragmentSpirv = ShaderCompiler::compileAsync(backdropText, Stage::Fragment, "opaque");
        od.depth = DepthMode::Always;
        // Colour kept, alpha set to one.
        od.blend = BlendState {VK_BLEND_FACTOR_ZERO, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ONE, VK_BLEND_FACTOR_ZERO};
        backdrop_.opaque = std::make_unique<RenderPipeline>(dev, od, RenderPipeline::Start::onDemand);
    }
}

// The surface's parts, from the chunks split at the road.
void Renderer::makeSurfaceParts(PageVector<mesh::Vertex> &vertices, const std::vector<mesh::Chunk> &chunks,
                                size_t roadFirstVertex, PartsCache::Reader *storedParts) {
    Device &dev = device;
    // Dark look: parts before the road are land and take the land pipeline.
    size_t roadChunk = chunks.size();
    for (size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].firstVertex + chunks[i].vertexCount > roadFirstVertex) {
            roadChunk = i;
            break;
        }
    std::vector<mesh::Chunk> land(chunks.begin(), chunks.begin() + long(roadChunk));
    std::vector<mesh::Chunk> road(chunks.begin() + long(roadChunk), chunks.end());
    // The stored parts go in the order the renderer keeps them: the land's, then the road's.
    auto storedFrom = [&dev, reader = storedParts](std::string label, size_t first, size_t total) -> StoredPart {
        if (!reader) return {};
        return [&dev, reader, label = std::move(label), first, total](size_t index, size_t) {
            return reader->part(dev, label, first + index, total);
        };
    };
    if (setup_.dark) {
        const size_t landParts = partCount(dev, land), total = landParts + partCount(dev, road);
        auto roadParts =
            renderer::parts(dev, "road", vertices, std::move(road), true, 0, kSurfacePartBytes, storedFrom("road", landParts, total));
        parts_ = renderer::parts(dev, "world", vertices, std::move(land), true, 0, kSurfacePartBytes, storedFrom("world", 0, total));
        firstRoadPart_ = parts_.size();
        for (auto &p : roadParts) parts_.push_back(std::move(p));
    } else {
        land.insert(land.end(), road.begin(), road.end());
        parts_ = renderer::parts(dev, "world", vertices, std::move(land), true, 0, kSurfacePartBytes,
                                 storedFrom("world", 0, partCount(dev, land)));
        firstRoadPart_ = 0;
    }
}

// The surface's pipeline variants, described from the world pipeline's.
void Renderer::makeSurfaceVariants(const RenderPipelineDesc &wd, const std::string &groundText, const ShaderCode &vsGround,
                                   const ShaderCode &fsGround) {
    Device &dev = device;
    // Faceted ground's own pair, compiled only where the parts hold any.
    std::optional<std::pair<ShaderCode, ShaderCode>> faces;
    auto facesCode = [&] {
        if (!faces) {
            const std::string text = facetedGroundText(groundText);
            faces.emplace(ShaderCompiler::compileAsync(text, Stage::Vertex, "vs_packed"),
                          ShaderCompiler::compileAsync(text, Stage::Fragment, setup_.dark ? "fs_dusk" : "fs"));
        }
        return *faces;
    };
    // Every variant the parts can ask for is described here, but made only once a frame draws it:
    // a ride in the chase view never draws the map's, the sign-in page from above never draws the
    // others nor the rider's shadow, and each made one keeps its compiled code.
    auto describe = [&](const SurfaceVariant &key, const char *label) {
        RenderPipelineDesc d = wd;
        d.label = label;
        d.roadPaths = !key.land;
        d.surfaceKinds = key.kinds;
        d.surfaceKind = singleSurfaceKind(key.kinds);
        d.riderShadowReach = key.shadowed;
        d.mapView = key.mapView;
        d.mapOthers = key.mapOthers;
        d.cullBack = groundOnly(key.kinds);
        if (key.kinds & kFacetedGround) {
            std::tie(d.vertexSpirv, d.fragmentSpirv) = facesCode();
        } else if ((key.kinds & ~(1u | kCoveredGround | kFarCrowns | kFarLand)) == 0) {
            d.vertexSpirv = vsGround;
            d.fragmentSpirv = fsGround;
        }
        return d;
    };
    // The broad variants' kinds: every kind the chunks of each look hold, faceted ground apart.
    broadKinds_ = {};
    for (size_t i = 0; i < parts_.size(); ++i) {
        const bool land = dusk_ && i < firstRoadPart_;
        for (const auto &c : parts_[i].chunks) broadKinds_[broadIndex(c.kinds, land)] |= c.kinds;
    }
    std::set<SurfaceVariant> plainKeys, broadKeys;
    for (size_t i = 0; i < parts_.size(); ++i) {
        const bool land = dusk_ && i < firstRoadPart_;
        for (const auto &c : parts_[i].chunks)
            for (bool shadowed : {false, true})
                for (int map = 0; map < 3; ++map) {
                    if (shadowed && !setup_.shadowEnabled) continue;
                    const bool mapView = map > 0, mapOthers = map > 1;
                    const SurfaceVariant key = variantOf(c.kinds, land, shadowed, mapView, mapOthers);
                    auto &slot = surfacePipelines_[key];
                    if (!slot) slot = std::make_unique<RenderPipeline>(dev, describe(key, variantLabel(key.land, shadowed, mapView, mapOthers)),
                                                                       RenderPipeline::Start::onDemand);
                    // The rider's shadow joins a gradual start after the surface's own variants.
                    if (shadowed) continue;
                    broadKeys.insert(variantOf(broadKinds_[broadIndex(c.kinds, land)], land, false, mapView, mapOthers));
                    if (!mapView) plainKeys.insert(key);
                }
    }
    // Broad variants only where a gradual start can draw them (a CPU device) and they are fewer
    // than the chunks' own, unless the picture chooses its own from the first frame. One whose kinds are a chunk's own (the
    // faceted ground's, which is ground alone) is that chunk's variant.
    size_t broadPlain = 0;
    for (const SurfaceVariant &b : broadKeys) broadPlain += !b.mapView;
    broadSurfaces_ = dev.features().software && broadPlain < plainKeys.size() && setup_.picture.broadStartVariants.value_or(true);
    if (broadSurfaces_)
        for (const SurfaceVariant &b : broadKeys)
            if (!surfacePipelines_.contains(b))
                broadPipelines_[b] = std::make_unique<RenderPipeline>(dev, describe(b, broadLabel(b.land)), RenderPipeline::Start::onDemand);
}

Renderer::Renderer(Device &dev, VkFormat fmt, uint32_t w, uint32_t h, PageVector<mesh::Vertex> vertices,
                   std::vector<mesh::Chunk> chunks, size_t roadFirstVertex, const RendererOptions &o)
    : device(dev), setup_(setupFor(dev.features(), fmt, o)), width_(std::max(w, 1u)), height_(std::max(h, 1u)) {
    makeLayouts();
    makeFrameBuffers();
    cover_ = std::make_unique<cover::Cover>(dev, o.coverMap, vertices);
    makeShadowMap(shadowMapSize(dev.features(), setup_.picture, scale_));
    makeFrameGroups();
    frameSlot = kFrameSlots - 1;
    nextFrameSlot(dev);

    const std::string worldText = worldShaderText(setup_.farField);
    const std::string backdropText = ShaderCompose::compose(Module::Backdrop);
    auto vsPacked = ShaderCompiler::compileAsync(worldText, Stage::Vertex, "vs_packed");
    const std::string groundText = groundShaderText(worldText);
    const ShaderCode vsGround = ShaderCompiler::compileAsync(groundText, Stage::Vertex, "vs_packed");
    const ShaderCode fsGround = ShaderCompiler::compileAsync(groundText, Stage::Fragment, setup_.dark ? "fs_dusk" : "fs");
    RenderPipelineDesc wd;
    wd.label = "world (packed)";
    wd.layout = worldLayout.get();
    wd.vertexSpirv = vsPacked;
    wd.fragmentSpirv = ShaderCompiler::compileAsync(worldText, Stage::Fragment, setup_.dark ? "fs_dusk" : "fs");
    wd.buffers = packedLayout();
    wd.colorFormat = fmt;
    wd.encodedOutput = setup_.drawsEncoded;
    wd.fragmentFinish = setup_.vignettedFragments;
    wd.depth = DepthMode::Write;
    wd.samples = setup_.samples;
    wd.roadPaths = true;
    wd.haze = o.haze;
    wd.roadFineNoise = setup_.roadFineNoise;
    wd.surfaceFineNoise = setup_.surfaceFineNoise;
    wd.airByVertex = airByVertex(dev.features(), setup_.picture, setup_.dark);
    wd.lightByVertex = lightByVertex(dev.features(), setup_.picture, setup_.dark);
    wd.riderShadowSoft = setup_.riderShadowSoft;
    // The general pipeline only serves chunks without a variant of their own: made if ever drawn.
    worldPipeline = std::make_unique<RenderPipeline>(dev, wd, RenderPipeline::Start::onDemand);
    if (o.lens) lensPass_ = std::make_unique<LensPass>(dev, *globalsLayout, fmt, setup_.samples > 1, setup_.dark, setup_.edgeAa, o.lensTaps, setup_.drawsEncoded);
    if (setup_.dark) {
        dusk_.emplace();
        RenderPipelineDesc ld = wd;
        ld.label = "land";
        ld.roadPaths = false;
        dusk_->land = std::make_unique<RenderPipeline>(dev, ld, RenderPipeline::Start::onDemand);
        dusk_->glowCount = std::min<uint32_t>(o.glowCount, uint32_t(o.glows.size()));
        glowPass_ = GlowPass::create(dev, *backdropLayout, fmt, setup_.samples, o.glows);
    }
    makeBackdropPipelines(backdropText, fmt);

    maizeTop_ = MaizeTopPass::create(dev, *worldLayout, fmt, setup_.samples, setup_.dark, o.maizeTop, o.maizeTopChunks,
                                     {setup_.riderShadowSoft, airByVertex(dev.features(), setup_.picture, setup_.dark), setup_.drawsEncoded, setup_.vignettedFragments});

    makeSurfaceParts(vertices, chunks, roadFirstVertex, o.storedParts);
    makeSurfaceVariants(wd, groundText, vsGround, fsGround);
    riderPass_ = std::make_unique<RiderPass>(dev,
                                             RiderPassSetup {setup_.format, setup_.samples, setup_.dark, setup_.haze, setup_.drawsEncoded, setup_.vignettedFragments, setup_.shadowEnabled,
                                                             globalsLayout.get(), uniformLayout.get(), slotLayout.get(), setup_.picture},
                                             o.lens);
    rebuildTargets(width_, height_, 1);
}

void Renderer::prepareSurfaces(const std::vector<std::vector<KindRange>> &visible, bool mapView, bool mapOthers, bool broad) {
    // The variants a frame draws are all started before it binds the first, so they are made side
    // by side; the frame waits for them. One a later frame first shows is made then.
    for (size_t i = 0; i < visible.size() && i < parts_.size(); ++i) {
        const bool land = dusk_ && i < firstRoadPart_;
        for (const auto &run : visible[i])
            if (const RenderPipeline *p = findSurface({run.kinds, land, run.shadowed, mapView, mapOthers}, broad)) p->start();
    }
}

size_t Renderer::broadIndex(uint32_t kinds, bool land) { return (land ? 2 : 0) + ((kinds & kFacetedGround) ? 1 : 0); }

const char *Renderer::broadLabel(bool land) { return land ? "land (start variant)" : "world (start variant)"; }

const RenderPipeline *Renderer::findSurface(const SurfaceVariant &v, bool broad) const {
    broad = broad && broadSurfaces_;
    const SurfaceVariant key = variantOf(broad ? broadKinds_[broadIndex(v.kinds, v.land)] : v.kinds, v.land, v.shadowed, v.mapView, v.mapOthers);
    // A broad key that is some chunk's own is that chunk's pipeline.
    if (broad)
        if (auto it = broadPipelines_.find(key); it != broadPipelines_.end()) return it->second.get();
    if (auto it = surfacePipelines_.find(key); it != surfacePipelines_.end()) return it->second.get();
    return nullptr;
}

Renderer::SurfaceVariant Renderer::variantOf(uint32_t kinds, bool land, bool shadowed, bool mapView, bool mapOthers) {
    // Kinds 2 and 4 are road, 3 the riders': the only fragments the land look shades otherwise.
    // The land's own road (a street's mouth, a roundabout's islands) takes the road's paths all
    // the same: without them its fragments take their colour from the road's vertex values (its
    // baked shade and broad mottle), a saturated blue at dusk.
    constexpr uint32_t road = (1u << 2) | (1u << 4), rider = 1u << 3;
    constexpr uint32_t building = 1u << 6;
    if (shadowed && (kinds & building)) kinds |= kBuildingKinds;
    return {kinds, land && (kinds & rider) != 0 && (kinds & road) == 0, shadowed, mapView, mapView && mapOthers};
}

const RenderPipeline &Renderer::surfacePipeline(const SurfaceVariant &v, bool broad) const {
    if (const RenderPipeline *p = findSurface(v, broad)) return *p;
    return v.land && dusk_ ? *dusk_->land : *worldPipeline;
}

void Renderer::nextFrameSlot(Device &dev) {
    const FrameSlot &last = frameSlots[frameSlot];
    frameSlot = (frameSlot + 1) % kFrameSlots;
    FrameSlot &f = frameSlots[frameSlot];
    if (bound.globalsBuffer) {
        dev.copyBuffer(*last.models, *f.models, f.models->size());
        dev.copyBuffer(*last.skeletons, *f.skeletons, f.skeletons->size());
    }
    bound = {f.globals.get(), f.models.get(), f.skeletons.get(), f.globalsGroup.get(),
             f.shadowGlobalsGroup.get(), f.modelsGroup.get(), f.skeletonsGroup.get()};
}

Renderer::~Renderer() = default;

// Beyond the ground's detail distance at full scale, with room for the eye's travel between the
// frames that read a block back and the first that draws it.
constexpr float kGroundKeptBeyondDetail = 250;

void Renderer::keepGroundNear(Vec3 eye) {
    if (!groundResidenceTried_) {
        groundResidenceTried_ = true;
        if (setup_.groundResidence)
            groundResidence_ = GroundResidence::make(parts_, setup_.groundDetailM + kGroundKeptBeyondDetail);
    }
    if (groundResidence_) groundResidence_->follow(eye);
    // The maize's near cards show within the distance their far level takes over at full scale
    // and, near-only, both levels within the ground's detail distance (the near cards at any
    // distance without either); its near-only tops within the ground's detail distance.
    if (!maizeCardsTried_ && leaves_ && leaves_->maize) {
        maizeCardsTried_ = true;
        const maize::MaizeCards &m = *leaves_->maize;
        float nearReach = m.farParts.empty() ? std::numeric_limits<float>::infinity() : maize::farCardsFrom(1);
        if (m.nearOnly) nearReach = std::min(nearReach, setup_.groundDetailM);
        const float farReach = m.nearOnly ? setup_.groundDetailM : std::numeric_limits<float>::infinity();
        if (setup_.groundResidence)
            for (const auto &[level, reach] : {std::pair {&m.parts, nearReach}, std::pair {&m.farParts, farReach}})
                if (auto r = GroundResidence::make(*level, reach + kGroundKeptBeyondDetail, GroundResidence::Kept::Whole))
                    maizeCardsResidences_.push_back(std::move(r));
    }
    if (!maizeTopTried_ && maizeTop_) {
        maizeTopTried_ = true;
        if (setup_.groundResidence)
            for (const MaizeTopPass::Face &face : maizeTop_->faces)
                if (auto r = GroundResidence::make(face.parts, setup_.groundDetailM + kGroundKeptBeyondDetail))
                    maizeTopResidences_.push_back(std::move(r));
    }
    for (const auto &r : maizeCardsResidences_) r->follow(eye);
    for (const auto &r : maizeTopResidences_) r->follow(eye);
}

uint64_t Renderer::groundReleasedBytes() const { return groundResidence_ ? groundResidence_->releasedBytes() : 0; }

uint64_t Renderer::maizeReleasedBytes() const {
    uint64_t n = 0;
    for (const auto &r : maizeCardsResidences_) n += r->releasedBytes();
    for (const auto &r : maizeTopResidences_) n += r->releasedBytes();
    return n;
}

void Renderer::setRiderLods(const std::vector<rider::RiderLod> &levels) { riderPass_->setLods(levels); }

void Renderer::uploadCover(Device &dev) { cover_->upload->upload(dev); }

void Renderer::setDuskLightRanges(const uint32_t (&ranges)[4]) {
    if (dusk_) std::copy(ranges, ranges + 4, dusk_->ranges);
}

void Renderer::advanceSkyline(float dt) {
    if (skylinePass_) skylinePass_->exchange.advance(dt);
}

void Renderer::uploadPending(Device &dev) {
    riderPass_->adoptReady();
    if (skylinePass_) skylinePass_->upload(dev);
    if (leaves_) leaves_->textures->upload(dev);
    if (leaves_ && leaves_->maize) leaves_->maize->textures->upload(dev);
}

void Renderer::setSkyline(const std::optional<skyline::SightingTexels> &sighting, bool field, float eyeAltitude) {
    skylinePass_.reset();
    if (!sighting) return;
    skyline::Texels texels = skyline::texels(*sighting, eyeAltitude);
    if (texels.empty()) return; // no samples: nothing to draw
    SkylinePassDesc d;
    d.globals = globalsLayout.get();
    d.colorFormat = uint32_t(setup_.format);
    d.encoded = setup_.drawsEncoded;
    d.vignetted = setup_.vignettedFragments;
    d.samples = setup_.samples;
    d.dark = setup_.dark;
    d.field = field;
    d.farField = setup_.farField;
    d.columns = skylineColumns(device.features(), setup_.picture);
    d.faces = skylineFaces(device.features(), setup_.picture);
    d.faceStep = skylineFaceStep(device.features(), setup_.picture);
    d.nearestFirst = skylineNearestFirst(device.features(), setup_.picture);
    skylinePass_ = std::make_unique<SkylinePass>(device, d, std::move(texels));
}

void Renderer::updateSkyline(const skyline::SightingTexels &sighting, bool jump, float eyeAltitude) {
    if (!skylinePass_) return;
    skyline::Texels texels = skyline::texels(sighting, eyeAltitude);
    if (texels.size() != size_t(skylinePass_->width) * skylinePass_->height) return; // not this pass's width
    skylinePass_->exchange.offer(std::move(texels), jump);
}

uint64_t Renderer::triangleCount() const {
    uint64_t n = 0;
    for (const auto &p : parts_) n += p.mesh.indexCount;
    return n / 3;
}

std::vector<upload::TextureReport> Renderer::textures() const {
    std::vector<upload::TextureReport> out;
    auto add = [&](const upload::TextureUpload *u) {
        if (!u) return;
        auto r = u->reports();
        out.insert(out.end(), std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
    };
    if (cover_) add(cover_->upload.get());
    if (leaves_) {
        add(leaves_->textures.get());
        if (leaves_->maize) add(leaves_->maize->textures.get());
    }
    if (riderPass_) add(riderPass_->textureUpload());
    return out;
}

std::unique_ptr<MaizeTopPass> Renderer::exchangeMaizeTop(std::unique_ptr<MaizeTopPass> pass) {
    // The tops handed back go whole, and those put in are kept about the eye anew.
    for (const auto &r : maizeTopResidences_) r->readBackAll();
    maizeTopResidences_.clear();
    maizeTopTried_ = false;
    std::swap(pass, maizeTop_);
    return pass;
}

} // namespace vw::renderer
