#pragma once
// Every GPU object a world's frames use: layouts, samplers, uniform buffers, the rider shadow map,
// the static world parts, the pipelines of the world and the backdrop, and the frame targets.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/PageVector.h"
#include "render/Cover.h"
#include "render/Globals.h"
#include "render/GlowPass.h"
#include "render/Indexed.h"
#include "render/LeafPass.h"
#include "render/LensPass.h"
#include "render/MaizeTopPass.h"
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

struct RendererOptions {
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
    std::optional<cover::CoverMap> coverMap;
    std::vector<GlowInstance> glows; // dark look: the lamp halos, then the lights drawn by range
    uint32_t glowCount = 0;          // of them drawn whole every frame
    PageVector<mesh::Vertex> maizeTop; // the maize fields' tops, sides and soil
    std::vector<mesh::Chunk> maizeTopChunks;
};

class Renderer {
public:
    static constexpr uint32_t kWorldSlotOffset = 16640; // slot 65 of the models buffer

    Renderer(gpu::Device &device, VkFormat format, uint32_t width, uint32_t height, PageVector<mesh::Vertex> vertices,
             std::vector<mesh::Chunk> chunks, size_t roadFirstVertex, const RendererOptions &options);
    ~Renderer();

    void rebuildTargets(uint32_t width, uint32_t height, float scale);
    // Replaces the rider level meshes.
    void setRiderLods(const std::vector<rider::RiderLod> &levels);
    // Draws riders in the shadow pass or the main pass.
    void drawSkin(gpu::RenderPass &pass, bool shadow, const std::vector<const RiderDraw *> &riders);
    // A new skyline pass for the sighting (replacing any old one), or none: the backdrop draws the
    // plain sky again. `field` says whether the skyline follows the eye.
    void setSkyline(const std::optional<skyline::SightingTexels> &sighting, bool field, float eyeAltitude);
    // A later sighting of the same width; waits for the frame. Without a pass, nothing.
    void updateSkyline(const skyline::SightingTexels &sighting, bool jump, float eyeAltitude);
    uint64_t triangleCount() const;
    // The leaf pass with its trees, grass and maize cards, from the world's vegetation (none
    // when there is nothing to draw); the world builds it once, right after the renderer.
    void buildLeaves(Vegetation vegetation);
    uint64_t riderTriangleCount() const { return riderPass ? riderPass->triangles(0) : 0; }
    // Where the surfaces work out their haze and the sky behind it (the world pipelines' constant):
    // per vertex on a CPU device, 1 by day and 2 at dusk, else 0, per fragment. VW_AIR_BY_VERTEX=on
    // or off chooses either way on any device.
    static uint32_t airByVertex(const gpu::DeviceFeatures &features, bool dark);
    // Whether the rider's shadow on the surfaces takes four taps (a real GPU's) or one (a CPU
    // device's, drawn at a fraction of full size). VW_RIDER_SHADOW=soft or sharp chooses either way.
    static bool softRiderShadow(const gpu::DeviceFeatures &features);
    // Whether the day sky takes its colour per vertex of a grid over the frame, with the sky about
    // the sun drawn over it per pixel: on a CPU device, where the per-pixel sky is a good part of
    // the frame. The dusk sky stays per pixel. VW_SKY_BY_VERTEX=on or off chooses on any device.
    static bool skyByVertex(const gpu::DeviceFeatures &features, bool dark);
    // Whether the day ground's and road's light is worked out per vertex and blended across their
    // faces (RenderPipelineDesc::lightByVertex): on a CPU device, where the rider's shadow cannot
    // reach them and, on the ground, no cover texture shades it. At dusk it stays per pixel.
    // VW_LIGHT_BY_VERTEX=on or off chooses on any device.
    static bool lightByVertex(const gpu::DeviceFeatures &features, bool dark);
    // Whether the ground's and the riders' pipelines leave out the triangles that face away from
    // the eye (RenderPipelineDesc::cullBack); VW_CULL_BACKS=off draws them, to the same picture.
    static bool cullsBacks();
    // Whether the world pass and the composite draw their sRGB targets through UNORM views, each
    // fragment encoding its own colour (RenderPipelineDesc::encodedOutput): a CPU device's day
    // frames, single-sampled. Only the day vignette blends there: the world pass's fragments take
    // it where they draw the whole frame (vignettedFragments), else a pass of its own over the
    // sRGB view does. The dusk glows and glare blend too much of the frame for that, so dusk draws
    // its targets' sRGB views. VW_ENCODED_DRAW=on or off chooses on any device.
    static bool drawnEncoded(const gpu::DeviceFeatures &features, bool dark, VkFormat format, uint32_t samples);
    // The day sky's grid (16 × 18 cells of two triangles): the vertices of its draw.
    static constexpr uint32_t kSkyGridVertices = SkyCells::kVertices;
    // The rider shadow map's side at a render scale: 1024, or on a CPU device below half scale 512,
    // which still gives the ground near the rider two texels to each pixel of the reduced scene,
    // and a quarter of the depth to clear and draw. VW_SHADOW_MAP_SCALED=on or off chooses either
    // way on any device.
    static uint32_t shadowMapSize(const gpu::DeviceFeatures &features, float renderScale);

    gpu::Device &device;
    VkFormat format;
    uint32_t width, height;
    uint32_t samples;
    bool edgeAa; // single-sampled on a CPU device, edges smoothed in the composite instead
    bool roadFineNoise; // the road's own sine-hashed noise (a real GPU's); see fineRoadNoise
    bool riderShadowSoft; // the rider's shadow in four taps (a real GPU's); see softRiderShadow
    bool drawsEncoded; // the world pass and composite draw through UNORM views; see drawnEncoded
    // Whether the world pass's fragments take the vignette themselves in a frame that asks for it:
    // drawn encoded, and with neither lens nor edge smoothing, so that at full scale the world pass
    // draws the frame itself (the composite takes the vignette in every other frame).
    bool vignettedFragments;
    float renderScale = 1;
    float groundDetailM; // where the ground's full mesh gives way to its far level
    bool plainFineDetail; // whether far signs' letters give way to their plain level; see plainFineDetailOn
    bool clearBackdrop = false;
    bool showroom = false;
    bool shadowEnabled;
    bool haze;
    bool dark;
    bool farField;
    std::optional<std::array<double, 4>> backdropColour;
    std::vector<RiderDraw> riders;
    std::vector<Part> parts;
    size_t firstRoadPart = 0;

    std::unique_ptr<gpu::BindGroupLayout> globalsLayout, uniformLayout, slotLayout, sceneLayout;
    std::unique_ptr<gpu::PipelineLayout> worldLayout, backdropLayout, compositeLayout;
    std::unique_ptr<gpu::Sampler> sceneSampler, shadowSampler;
    // What a frame writes per frame (globals, rider matrices and poses), one copy per frame in
    // flight: a write into a buffer an earlier frame still reads would wait for that frame to
    // finish (a CPU device then cannot bin one frame while it rasterises the last). The pointers
    // below name the copy of the frame being prepared.
    static constexpr uint32_t kFrameSlots = 3;
    struct FrameSlot {
        std::unique_ptr<gpu::Buffer> globals, models, skeletons;
        std::unique_ptr<gpu::BindGroup> globalsGroup, shadowGlobalsGroup, modelsGroup, skeletonsGroup;
    };
    std::array<FrameSlot, kFrameSlots> frameSlots;
    uint32_t frameSlot = 0;
    // After a frame went to the queue: the next frame's copy, starting from this frame's rider
    // matrices and poses (a frame drawn without a new update shows them again).
    void nextFrameSlot(gpu::Device &device);
    gpu::Buffer *globalsBuffer = nullptr, *modelsBuffer = nullptr, *skeletonsBuffer = nullptr;
    // Sized by shadowMapSize; a new render scale may make it again, with the globals groups.
    std::unique_ptr<gpu::Texture> riderShadow;
    void makeShadowMap(uint32_t side);
    std::unique_ptr<cover::Cover> cover;
    gpu::BindGroup *globalsGroup = nullptr, *shadowGlobalsGroup = nullptr, *modelsGroup = nullptr, *skeletonsGroup = nullptr;
    // The vignette's vertices: a fullscreen triangle at dusk (its glare covers the frame), else a ring.
    uint32_t vignetteVertices = 3;
    // The sky's vertices: a fullscreen triangle, or the grid of a sky by vertex with its sun.
    uint32_t skyVertices = 3;
    std::unique_ptr<gpu::RenderPipeline> sunPipeline;
    // With a sky by vertex, for frames that draw the vignette in the world pass: the sky and the
    // sun's square with the vignette in them, and the vignette over the land alone. Blending it
    // costs a CPU device about as much as the sky it covers.
    std::unique_ptr<gpu::RenderPipeline> skyVignettedPipeline, sunVignettedPipeline, landVignettePipeline;
    std::unique_ptr<gpu::RenderPipeline> worldPipeline, skyPipeline, vignettePipeline, compositePipeline,
        compositeClearPipeline;
    // Only where the composite smooths the edges (edgeAa): the composite of a frame below full
    // scale, without the smoothing, the sharpening or the lens.
    std::unique_ptr<gpu::RenderPipeline> compositeStretchPipeline;
    // With it, unless VW_STRETCH_SMOOTH=off: the reduced scene's edges smoothed at its own size
    // (into `Targets::smoothed`) before the stretch.
    std::unique_ptr<gpu::RenderPipeline> sceneSmoothPipeline;
    // A scene handed over as the frame's picture is made opaque by this pass, as the composite's
    // output is: drawn passes leave their own alpha (the rider's), which the host would show through.
    std::unique_ptr<gpu::RenderPipeline> opaquePipeline;
    std::optional<DuskPass> dusk;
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
    // picture, a pipeline fewer to keep.
    static SurfaceVariant variantOf(uint32_t kinds, bool land, bool shadowed, bool mapView, bool mapOthers = false);
    // Whether the road's mottle, paint wear and gravel take their own sine-hashed noise on this
    // device: a CPU device takes the cheaper integer-hashed noise of the same look instead.
    // VW_ROAD_NOISE=fine or cheap overrides the device's choice.
    static bool fineRoadNoise(const gpu::DeviceFeatures &features);
    std::map<SurfaceVariant, std::unique_ptr<gpu::RenderPipeline>> surfacePipelines;
    // Starts making the variants that the visible runs of each part take (each once); the frame
    // calls it before it draws.
    void prepareSurfaces(const std::vector<std::vector<KindRange>> &visible, bool mapView, bool mapOthers);
    const gpu::RenderPipeline &surfacePipeline(const SurfaceVariant &variant) const;
    std::unique_ptr<SkylinePass> skylinePass;
    std::unique_ptr<RiderPass> riderPass;
    std::optional<leaves::LeafPass> leaves;
    Targets targets;
    std::unique_ptr<LensPass> lensPass;
    std::unique_ptr<GlowPass> glowPass;
    std::unique_ptr<MaizeTopPass> maizeTop;
};

} // namespace vw::renderer
