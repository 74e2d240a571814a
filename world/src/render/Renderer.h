#pragma once
// Every GPU object a world's frames use: layouts, samplers, uniform buffers, the rider shadow map,
// the static world parts, the pipelines of the world and the backdrop, and the frame targets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/PageVector.h"
#include "core/base/WorldSwitches.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ShaderCode.h"
#include "render/Cover.h"
#include "render/Globals.h"
#include "render/GlowPass.h"
#include "render/Indexed.h"
#include "render/LeafPass.h"
#include "render/LensPass.h"
#include "render/MaizeTopPass.h"
#include "render/PartsCache.h"
#include "render/RiderPass.h"
#include "render/SkyCells.h"
#include "render/SkylinePass.h"
#include "render/SkylineTexels.h"
#include "render/Targets.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
class Sampler;
class Texture;
} // namespace vw::gpu

namespace vw::renderer {

class GroundResidence;

struct RiderDraw {
    Vec3 centre;
    float radius = 0;
    uint64_t lod = 0;
    uint32_t matrixSlot = 0, poseSlot = 0;
    // Whether the rider shadow map's square can reach it (set by each frame).
    bool shadowed = true;
};

// The dark look's extra objects. Its dusk glows join with the glow pass.
struct DuskPass {
    std::unique_ptr<gpu::RenderPipeline> land;
    uint32_t glowCount = 0;
    uint32_t ranges[4] = {0, 0, 0, 0};
};

// What a frame's draws bind: the copy of the per-frame buffers and groups of the frame being
// prepared (Renderer::frame), which changes with every frame sent to the queue.
struct FrameBindings {
    gpu::Buffer *globalsBuffer = nullptr, *modelsBuffer = nullptr, *skeletonsBuffer = nullptr;
    const gpu::BindGroup *globals = nullptr, *shadowGlobals = nullptr, *models = nullptr, *skeletons = nullptr;
};

// The pipelines of the sky, the vignette and the composite, with what their draws take.
struct BackdropPipelines {
    // The vignette's vertices: a fullscreen triangle at dusk (its glare covers the frame), else a ring.
    uint32_t vignetteVertices = 3;
    // The sky's vertices: a fullscreen triangle, or the grid of a sky by vertex with its sun.
    uint32_t skyVertices = 3;
    std::unique_ptr<gpu::RenderPipeline> sky, sun, vignette, composite, compositeClear;
    // With a sky by vertex, for frames that draw the vignette in the world pass: the sky and the
    // sun's square with the vignette in them, and the vignette over the land alone. Blending it
    // costs a CPU device about as much as the sky it covers.
    std::unique_ptr<gpu::RenderPipeline> skyVignetted, sunVignetted, landVignette;
    // Only where the composite smooths the edges (edgeAa): the composite of a frame below full
    // scale, without the smoothing, the sharpening or the lens.
    std::unique_ptr<gpu::RenderPipeline> compositeStretch;
    // With it, unless the picture leaves it out (stretchSmooth): the reduced scene's edges smoothed
    // at its own size (into `Targets::smoothed`) before the stretch.
    std::unique_ptr<gpu::RenderPipeline> sceneSmooth;
    // With it, unless the picture leaves it out (stretchSmoothMarked): the scene copied with its
    // edges marked (into `Targets::smoothMarks`), sceneSmooth then drawn over the marks alone.
    std::unique_ptr<gpu::RenderPipeline> sceneSmoothMarks;
    // A scene handed over as the frame's picture is made opaque by this pass, as the composite's
    // output is: drawn passes leave their own alpha (the rider's), which the host would show through.
    std::unique_ptr<gpu::RenderPipeline> opaque;
};

// What a renderer is made for, fixed for its life: its target's format and samples, and the
// device's and the look's choices its pipelines are made with.
struct RendererSetup {
    WorldSwitches::Picture picture; // the world's own picture choices, else the device's
    VkFormat format = VK_FORMAT_UNDEFINED;
    uint32_t samples = 1;
    bool edgeAa = false;          // single-sampled on a CPU device, edges smoothed in the composite instead
    bool roadFineNoise = true;    // the road's own sine-hashed noise (a real GPU's); see fineRoadNoise
    bool surfaceFineNoise = true; // the houses', far crowns' and grain's sine-hashed noise (a real GPU's); see fineSurfaceNoise
    bool riderShadowSoft = true;  // the rider's shadow in four taps (a real GPU's); see softRiderShadow
    bool drawsEncoded = false;    // the world pass and composite draw through UNORM views; see drawnEncoded
    // Whether the world pass's fragments take the vignette themselves in a frame that asks for it:
    // drawn encoded, and with neither lens nor edge smoothing, so that at full scale the world pass
    // draws the frame itself (the composite takes the vignette in every other frame).
    bool vignettedFragments = false;
    float groundDetailM = 3.4028235e38f; // where the ground's full mesh gives way to its far level
    bool groundResidence = false;        // the ground's near level and the maize kept in memory only about the eye
    bool plainFineDetail = false;        // whether far signs' letters give way to their plain level; see plainFineDetailOn
    bool shadowEnabled = true;
    bool haze = true;
    bool dark = false;
    bool farField = false;
};

struct RendererOptions {
    WorldSwitches::Picture picture; // what the world was built to draw where the device would choose
    bool msaa = true;
    bool singleSampled = false; // with msaa: one sample a pixel and the composite smooths the edges
    uint32_t lensTaps = 24;     // the depth of field's gather
    bool riderShadow = true;
    bool haze = true; // fixed for the world's life: without it the surfaces leave the haze out
    bool dark = false;
    bool lens = false;
    bool farField = false;
    float sceneryDetail = 1;
    // Beyond this distance from the eye the ground's far level stands in for its full mesh.
    float groundDetailM = 3.4028235e38f;
    // The ground's near level kept in memory only about the eye (a CPU device's unless chosen).
    bool groundResidence = false;
    std::optional<cover::CoverMap> coverMap;
    std::vector<GlowInstance> glows;   // dark look: the lamp halos, then the lights drawn by range
    uint32_t glowCount = 0;            // of them drawn whole every frame
    PageVector<mesh::Vertex> maizeTop; // the maize fields' tops, sides and soil
    std::vector<mesh::Chunk> maizeTopChunks;
    // The surface's parts as a warm start kept them: each one that reads back whole is taken in
    // place of packing it.
    PartsCache::Reader *storedParts = nullptr;
};

class Renderer {
public:
    using Picture = WorldSwitches::Picture;
    static constexpr uint32_t kWorldSlotOffset = 16640; // slot 65 of the models buffer

    Renderer(gpu::Device &device, VkFormat format, uint32_t width, uint32_t height, PageVector<mesh::Vertex> vertices,
             std::vector<mesh::Chunk> chunks, size_t roadFirstVertex, const RendererOptions &options);
    ~Renderer();

    void rebuildTargets(uint32_t width, uint32_t height, float scale);
    // Replaces the rider level meshes.
    void setRiderLods(const std::vector<rider::RiderLod> &levels);
    // A new skyline pass for the sighting (replacing any old one), or none: the backdrop draws the
    // plain sky again. `field` says whether the skyline follows the eye.
    void setSkyline(const std::optional<skyline::SightingTexels> &sighting, bool field, float eyeAltitude);
    // A later sighting of the same width; waits for the frame. Without a pass, nothing.
    void updateSkyline(const skyline::SightingTexels &sighting, bool jump, float eyeAltitude);
    uint64_t triangleCount() const;
    // Every texture the world's content holds: the ground cover's, the leaf pass's, the maize
    // cards' and the riders' texture set, in that order.
    std::vector<upload::TextureReport> textures() const;
    // The leaf pass with its trees, grass and maize cards, from the world's vegetation (none
    // when there is nothing to draw); the world builds it once, right after the renderer.
    void buildLeaves(Vegetation vegetation);
    // Starts compiling the shaders buildLeaves will make its pipelines of (leaves::startShaders).
    void startLeafShaders(const Vegetation &vegetation) const;
    uint64_t riderTriangleCount() const { return riderPass_ ? riderPass_->triangles(0) : 0; }
    // Where the surfaces work out their haze and the sky behind it (the world pipelines' constant):
    // per vertex on a CPU device, 1 by day and 2 at dusk, else 0, per fragment, unless the picture
    // chooses (as each of these).
    static uint32_t airByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark);
    // Whether the rider's shadow on the surfaces takes four taps (a real GPU's) or one (a CPU
    // device's, drawn at a fraction of full size).
    static bool softRiderShadow(const gpu::DeviceFeatures &features, const Picture &picture);
    // Whether the day sky takes its colour per vertex of a grid over the frame, with the sky about
    // the sun drawn over it per pixel: on a CPU device, where the per-pixel sky is a good part of
    // the frame. The dusk sky stays per pixel.
    static bool skyByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark);
    // A skyline field's tops per column of azimuth, in a pass of their own (SkylineColumns).
    static bool skylineColumns(const gpu::DeviceFeatures &features, const Picture &picture);
    // Whether a field's lit faces are worked out at a fraction of the scene's size and blended up
    // by the sky's pixels (with the columns, by day): on a CPU device, where they were most of the
    // skyline's cost.
    static bool skylineFaces(const gpu::DeviceFeatures &features, const Picture &picture);
    // The scene's pixels across a texel of those faces, each way: 4 (a quarter of the scene's size,
    // their finest detail that of two pixels) on a CPU device, else 2.
    static uint32_t skylineFaceStep(const gpu::DeviceFeatures &features, const Picture &picture);
    // Whether a field's pixels blend its land bands nearest first and stop at the first that covers
    // them whole, to the same picture: on a CPU device, which otherwise works out all four bands
    // for a block of pixels wherever any of them shows one.
    static bool skylineNearestFirst(const gpu::DeviceFeatures &features, const Picture &picture);
    // Whether the day ground's and road's light is worked out per vertex and blended across their
    // faces (RenderPipelineDesc::lightByVertex): on a CPU device, where the rider's shadow cannot
    // reach them and, on the ground, no cover texture shades it. At dusk it stays per pixel.
    static bool lightByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark);
    // Whether the world pass and the composite draw their sRGB targets through UNORM views, each
    // fragment encoding its own colour (RenderPipelineDesc::encodedOutput): a CPU device's day
    // frames, single-sampled. Only the day vignette blends there: the world pass's fragments take
    // it where they draw the whole frame (vignettedFragments), else a pass of its own over the
    // sRGB view does. The dusk glows and glare blend too much of the frame for that, so dusk draws
    // its targets' sRGB views.
    static bool drawnEncoded(const gpu::DeviceFeatures &features, const Picture &picture, bool dark, VkFormat format, uint32_t samples);
    // Starts compiling, on the build workers, the shaders of the pipelines a world's first frames
    // draw (the ground, the road, the sky and the composite) for a renderer of these options,
    // of which only the far field, the look, the sample counts and the lens count; nothing waits
    // for them here. A start calls it before its terrain build, which leaves cores idle, and the
    // renderer made afterwards takes the same compiles, or their cached code: a fresh install's
    // first frame no longer waits for them.
    static void startShaders(const gpu::DeviceFeatures &features, VkFormat format, const RendererOptions &options);
    // The day sky's grid (16 × 18 cells of two triangles): the vertices of its draw.
    static constexpr uint32_t kSkyGridVertices = SkyCells::kVertices;
    // The rider shadow map's side at a render scale: 1024, or on a CPU device below half scale 512,
    // which still gives the ground near the rider two texels to each pixel of the reduced scene,
    // and a quarter of the depth to clear and draw.
    static uint32_t shadowMapSize(const gpu::DeviceFeatures &features, const Picture &picture, float renderScale);

    const RendererSetup &setup() const { return setup_; }
    // What the frames are drawn at: the frame's size and the render scale (rebuildTargets).
    uint32_t width() const { return width_; }
    uint32_t height() const { return height_; }
    float renderScale() const { return scale_; }
    // A transparent backdrop, for a host that lays the world over its own.
    bool clearBackdrop() const { return clearBackdrop_; }
    void setClearBackdrop(bool clear) { clearBackdrop_ = clear; }
    // The rider alone, without the world's parts and plants.
    bool showroom() const { return showroom_; }
    void setShowroom(bool on) { showroom_ = on; }
    // A plain colour behind the world instead of the sky (none: the sky).
    const std::optional<std::array<double, 4>> &backdropColour() const { return backdropColour_; }
    void setBackdropColour(std::optional<std::array<double, 4>> colour) { backdropColour_ = colour; }
    // The riders a frame draws, the local rider first (the world's step fills them).
    std::vector<RiderDraw> &riders() { return riders_; }
    const std::vector<RiderDraw> &riders() const { return riders_; }
    // The static world's parts, the land's before the road's at dusk (from firstRoadPart on).
    const std::vector<Part> &parts() const { return parts_; }
    // On a CPU device the ground's near level stays in memory only about the eye (see
    // GroundResidence), from the first call on: once nothing reads the parts' buffers whole any
    // more (their file is written). Before each frame finds what it draws, with the eye its detail
    // switch measures from. VW_GROUND_RESIDENCE=off keeps all of it.
    void keepGroundNear(Vec3 eye);
    // The bytes of the ground's near level given back now.
    uint64_t groundReleasedBytes() const;
    // Likewise the maize fields' cards and near-only tops, which a CPU device draws only near the
    // eye, kept about the same eye once the plants have joined (under the ground's switch).
    uint64_t maizeReleasedBytes() const;
    size_t firstRoadPart() const { return firstRoadPart_; }

    // What a frame writes per frame (globals, rider matrices and poses), one copy per frame in
    // flight: a write into a buffer an earlier frame still reads would wait for that frame to
    // finish (a CPU device then cannot bin one frame while it rasterises the last).
    static constexpr uint32_t kFrameSlots = 3;
    // The copy of the frame being prepared.
    const FrameBindings &frame() const { return bound; }
    // After a frame went to the queue: the next frame's copy, starting from this frame's rider
    // matrices and poses (a frame drawn without a new update shows them again).
    void nextFrameSlot(gpu::Device &device);
    // Sized by shadowMapSize; a new render scale may make it again, with the globals groups.
    gpu::Texture *riderShadow() const { return riderShadow_.get(); }
    const cover::Cover *cover() const { return cover_.get(); }
    // Sends the cover texture's pending pieces with the frame's uploads.
    void uploadCover(gpu::Device &device);
    const BackdropPipelines &backdrop() const { return backdrop_; }
    // The dark look's objects (none by day).
    const DuskPass *dusk() const { return dusk_ ? &*dusk_ : nullptr; }
    // The lights the frames draw, two ranges of them by the distances along the route the world's
    // step works out; by day nothing.
    void setDuskLightRanges(const uint32_t (&ranges)[4]);
    // The world pipeline specialised to each set of surface kinds the parts' chunks hold, to the
    // land look, to the rider's shadow reaching the chunk and to a map view showing: a fragment then
    // pays only for what can show on it (a CPU device runs every branch a fragment might take).
    struct SurfaceVariant {
        uint32_t kinds;
        bool land, shadowed, mapView;
        bool mapOthers = false; // a map view showing the other riders' dots or ghosts
        auto operator<=>(const SurfaceVariant &) const = default;
    };
    // The variant a chunk takes. The land look differs from the road's only on road and rider
    // fragments, so a land chunk without either shares the road's pipeline of its kinds: the same
    // picture, a pipeline fewer to keep; a land chunk with road of its own takes the road's too,
    // as its road needs the road's paths. Buildings the rider's shadow reaches share one pipeline
    // of every building kind: their chunks' boxes touch the shadow's few metres far more often than
    // their faces take it (a demo ride drew 0 to 41 of their triangles a frame with it, in three
    // pipelines of a CPU device's megabytes each).
    static SurfaceVariant variantOf(uint32_t kinds, bool land, bool shadowed, bool mapView, bool mapOthers = false);
    // Whether the road's mottle, paint wear and gravel take their own sine-hashed noise on this
    // device: a CPU device takes the cheaper integer-hashed noise of the same look instead.
    static bool fineRoadNoise(const gpu::DeviceFeatures &features, const Picture &picture);
    // Whether the houses' plaster, brick, boards and roofs, the far woods' crowns and the textured
    // ground's grain take the sine-hashed noise on this device: a CPU device takes the road's
    // integer hash instead, the same look from other random values.
    static bool fineSurfaceNoise(const gpu::DeviceFeatures &features, const Picture &picture);
    // Every variant made so far, by what it is made for.
    const std::map<SurfaceVariant, std::unique_ptr<gpu::RenderPipeline>> &surfacePipelines() const { return surfacePipelines_; }
    // Starts making the variants that the visible runs of each part take (each once); the frame
    // calls it before it draws. `broad`: the broad variants instead, where there are any.
    void prepareSurfaces(const std::vector<std::vector<KindRange>> &visible, bool mapView, bool mapOthers, bool broad = false);
    const gpu::RenderPipeline &surfacePipeline(const SurfaceVariant &variant, bool broad = false) const;
    // Whether the surface has broad variants: fewer than its own, each shading every kind the
    // chunks of its look hold (the faceted ground apart). A CPU device compiles a pipeline's code
    // the first time a frame draws with it, a tenth of a second or so for each variant: a
    // gradual start's first frames draw with the broad ones, and wait for a few compiles instead
    // of one for every set of kinds in sight. The picture is the same.
    bool hasBroadSurfaces() const { return broadSurfaces_; }
    // The passes the frame records, each none where the world has nothing for it.
    SkylinePass *skylinePass() { return skylinePass_.get(); }
    const SkylinePass *skylinePass() const { return skylinePass_.get(); }
    // Advances the skyline's fade by dt; without a skyline, nothing.
    void advanceSkyline(float dt);
    // Takes up what has come in since the last frame, to go with the frame's uploads: gear maps
    // made on a worker, a sighting the skyline took over, the plants' and maize cards' texture pieces.
    void uploadPending(gpu::Device &device);
    RiderPass *riderPass() { return riderPass_.get(); }
    const RiderPass *riderPass() const { return riderPass_.get(); }
    leaves::LeafPass *leaves() { return leaves_ ? &*leaves_ : nullptr; }
    const leaves::LeafPass *leaves() const { return leaves_ ? &*leaves_ : nullptr; }
    const Targets &targets() const { return targets_; }
    const LensPass *lensPass() const { return lensPass_.get(); }
    const GlowPass *glowPass() const { return glowPass_.get(); }
    const MaizeTopPass *maizeTop() const { return maizeTop_.get(); }
    // Puts in the maize tops frames draw from now (none: they are left out), handing back the old.
    std::unique_ptr<MaizeTopPass> exchangeMaizeTop(std::unique_ptr<MaizeTopPass> pass);

private:
    // The leaf pass's target: this renderer's format, samples, look and shading choices.
    leaves::Target leafTarget() const;
    static RendererSetup setupFor(const gpu::DeviceFeatures &features, VkFormat format, const RendererOptions &options);
    gpu::Device &device;
    RendererSetup setup_;
    uint32_t width_, height_;
    float scale_ = 1;
    bool clearBackdrop_ = false;
    bool showroom_ = false;
    std::optional<std::array<double, 4>> backdropColour_;
    std::unique_ptr<gpu::BindGroupLayout> globalsLayout, uniformLayout, slotLayout, sceneLayout;
    std::unique_ptr<gpu::PipelineLayout> worldLayout, backdropLayout, compositeLayout;
    std::unique_ptr<gpu::Sampler> sceneSampler, shadowSampler;
    struct FrameSlot {
        std::unique_ptr<gpu::Buffer> globals, models, skeletons;
        std::unique_ptr<gpu::BindGroup> globalsGroup, shadowGlobalsGroup, modelsGroup, skeletonsGroup;
    };
    std::array<FrameSlot, kFrameSlots> frameSlots;
    uint32_t frameSlot = 0;
    FrameBindings bound;
    void makeShadowMap(uint32_t side);
    // The construction's steps, in the order it takes them.
    void makeLayouts();
    void makeFrameBuffers();
    void makeFrameGroups();
    void makeBackdropPipelines(const std::string &backdropText, VkFormat format);
    void makeSurfaceParts(PageVector<mesh::Vertex> &vertices, const std::vector<mesh::Chunk> &chunks,
                          size_t roadFirstVertex, PartsCache::Reader *storedParts);
    void makeSurfaceVariants(const gpu::RenderPipelineDesc &world, const std::string &groundText,
                             const gpu::ShaderCode &vsGround, const gpu::ShaderCode &fsGround);
    std::vector<RiderDraw> riders_;
    std::vector<Part> parts_;
    size_t firstRoadPart_ = 0;
    std::unique_ptr<GroundResidence> groundResidence_;
    bool groundResidenceTried_ = false;
    // The maize's: its cards' levels (made with the leaves) and its tops' faces (made with the
    // renderer, or exchanged), each tried once for the pass it keeps.
    std::vector<std::unique_ptr<GroundResidence>> maizeCardsResidences_, maizeTopResidences_;
    bool maizeCardsTried_ = false, maizeTopTried_ = false;
    std::unique_ptr<gpu::Texture> riderShadow_;
    std::unique_ptr<cover::Cover> cover_;
    BackdropPipelines backdrop_;
    std::unique_ptr<gpu::RenderPipeline> worldPipeline;
    std::optional<DuskPass> dusk_;
    std::map<SurfaceVariant, std::unique_ptr<gpu::RenderPipeline>> surfacePipelines_;
    // The broad variants (see hasBroadSurfaces) that are no chunk's own, with the kinds of each:
    // by look (the world's, and at dusk the land's apart) and faceted or not (broadIndex).
    bool broadSurfaces_ = false;
    std::map<SurfaceVariant, std::unique_ptr<gpu::RenderPipeline>> broadPipelines_;
    std::array<uint32_t, 4> broadKinds_ {};
    static size_t broadIndex(uint32_t kinds, bool land);
    static const char *broadLabel(bool land);
    const gpu::RenderPipeline *findSurface(const SurfaceVariant &variant, bool broad) const;
    std::unique_ptr<SkylinePass> skylinePass_;
    std::unique_ptr<RiderPass> riderPass_;
    std::optional<leaves::LeafPass> leaves_;
    Targets targets_;
    std::unique_ptr<LensPass> lensPass_;
    std::unique_ptr<GlowPass> glowPass_;
    std::unique_ptr<MaizeTopPass> maizeTop_;
};

} // namespace vw::renderer
