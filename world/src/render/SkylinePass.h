#pragma once
// The skyline on the GPU: a two-layer float texture of the latest sightings, the 16-byte fade
// uniform and the backdrop pipeline with a skyline spliced in, drawn where the world left the
// frame empty.
#include <cstdint>
#include <array>
#include <memory>
#include <vector>

#include "render/SkylineColumns.h"
#include "render/SkylineExchange.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPipeline;
class Texture;
} // namespace vw::gpu

namespace vw::renderer {

struct SkylinePassDesc {
    const gpu::BindGroupLayout *globals = nullptr;
    uint32_t colorFormat = 0; // VkFormat
    bool encoded = false;     // drawn through the target's UNORM view (Renderer::drawnEncoded)
    bool vignetted = false;   // its fragments may take the frame's vignette (Renderer::vignettedFragments)
    uint32_t samples = 1;
    bool dark = false, field = false, farField = false;
    // A field's tops worked out per column of azimuth in a pass of their own (SkylineColumns).
    bool columns = false;
    // With the columns, by day: the field's lit faces worked out at a fraction of the scene's size
    // in a pass of their own, and blended up by the sky's pixels (Renderer::skylineFaces), a texel
    // of them `faceStep` of the scene's pixels each way (2 or 4: Renderer::skylineFaceStep).
    bool faces = false;
    uint32_t faceStep = 2;
    // A pixel's land bands nearest first, stopping at the first that covers it (Renderer::skylineNearestFirst).
    bool nearestFirst = false;
};

class SkylinePass {
public:
    // `first` holds n × 100 texels (n ≥ 1).
    SkylinePass(gpu::Device &device, const SkylinePassDesc &desc, skyline::Texels first);
    ~SkylinePass();

    // The frame's hand-over: waiting texels into their layers, then the fade uniform.
    void upload(gpu::Device &device);
    // The azimuths the frame's columns cover (a pass with columns only).
    void aim(gpu::Device &device, const SkylineColumns::View &view);
    // The face pass's target at the scene's size over faceStep, made again when that changes (a
    // pass with faces only).
    void fitFaces(gpu::Device &device, uint32_t sceneWidth, uint32_t sceneHeight);
    // The face target's rows for one sighting (0 without faces).
    uint32_t faceRows() const;
    // The scene's pixels across a texel of the face target, each way.
    uint32_t faceStep = 2;
    // Whether the older sighting still shows, so the columns need its row too.
    bool fading() const;
    // The highest the land of either sighting can stand (as a sine of the elevation, at least the
    // horizon's 0) at the azimuths the view covers: sky pixels above it are the plain sky.
    float ceilingOver(const SkylineColumns::View &view) const;

    uint32_t width = 0, height = 0;
    skyline::SkylineExchange exchange;
    std::unique_ptr<gpu::Texture> texture;
    std::unique_ptr<gpu::BindGroupLayout> layout;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::Buffer> fadeBuffer;
    std::unique_ptr<gpu::BindGroup> group;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    // By day, the plain sky per pixel, exactly as the skyline draws it above its land, for the
    // rows of the frame that lie above the ceiling (the columns' light look only).
    std::unique_ptr<gpu::PipelineLayout> abovePipelineLayout;
    std::unique_ptr<gpu::RenderPipeline> above;
    // The column pass (with `columns`): its target, what it binds and its pipeline. The sky's
    // group above then holds the columns too.
    std::unique_ptr<gpu::Texture> columns;
    std::unique_ptr<gpu::BindGroupLayout> columnsLayout;
    std::unique_ptr<gpu::PipelineLayout> columnsPipelineLayout;
    std::unique_ptr<gpu::BindGroup> columnsGroup;
    std::unique_ptr<gpu::RenderPipeline> columnsPipeline;
    // The face pass (with `faces`): its target, a layer's rows above the other's, and its
    // pipeline, which binds the column pass's group. The sky's group then holds the faces too.
    std::unique_ptr<gpu::Texture> faces;
    std::unique_ptr<gpu::RenderPipeline> facesPipeline;
    SkylineColumns::View view;
    // The fade, the columns' azimuths and the scene's size for the face pass.
    static constexpr uint64_t kFadeBytes = 48;
    // Each layer's ceilings, one for each sample of the sighting in it.
    std::array<std::vector<float>, 2> ceilings;
};

} // namespace vw::renderer
