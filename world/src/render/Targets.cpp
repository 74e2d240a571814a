/*
 * Decides which offscreen images a frame needs from the render scale, sample count, lens and edge
 * smoothing, and creates them at one shared size. The scene comes first and depth second, because
 * the lens bind group takes the addresses of both. Depth is made for every combination; an image
 * whose pass is not wanted stays a null pointer, which callers have to allow for.
 */
#include "render/Targets.h"

#include <algorithm>
#include <cmath>

#include "gpu/BindGroup.h"
#include "gpu/Texture.h"

namespace vw::renderer {

// These are defaulted here and not in the header because destroying a unique_ptr needs the
// complete Texture and BindGroup types, which the header only forward-declares.
Targets::Targets() = default;
Targets::Targets(Targets &&) noexcept = default;
Targets &Targets::operator=(Targets &&) noexcept = default;
Targets::~Targets() = default;

uint32_t Targets::scaled(uint32_t size, float scale) {
    if (scale < 1) return std::max<uint32_t>(1, uint32_t(std::lround(double(scale) * size)));
    return std::max<uint32_t>(1, size);
}

Targets Targets::make(gpu::Device &device, VkFormat format, uint32_t samples, uint32_t fw, uint32_t fh,
                      const gpu::BindGroupLayout &sceneLayout, const gpu::Sampler &sceneSampler, float scale,
                      const gpu::BindGroupLayout *lensLayout, bool edgeAa, bool smoothBeforeStretch, bool smoothMarks) {
    Targets t;
    t.width = scaled(fw, scale);
    t.height = scaled(fh, scale);
    t.samples = samples;
    t.format = format;
    // The composite's edge anti-aliasing reads the scene back, so it needs one at every scale.
    if (scale < 1 || lensLayout || edgeAa) {
        // Where the composite smooths the edges (a CPU device), it reads the scene encoded: its
        // taps then filter on the device's fast path, and it decodes once, after them.
        t.scene = std::make_unique<gpu::Texture>(device, "scene", t.width, t.height, format, 1,
                                                 gpu::TextureBinding | gpu::TextureRenderAttachment |
                                                     (edgeAa ? gpu::TextureSampledEncoded | gpu::TextureCopySrc : 0u));
        // The entry takes the address of a heap-held texture, so moving the returned Targets does
        // not change it; replacing `scene` alone would.
        t.sceneGroup = std::make_unique<gpu::BindGroup>(
            device, "scene", sceneLayout,
            std::vector<gpu::GroupEntry> {{.binding = 0, .texture = t.scene.get()}, {.binding = 1, .sampler = &sceneSampler}});
        if (edgeAa && smoothBeforeStretch && scale < 1) {
            t.smoothed = std::make_unique<gpu::Texture>(device, "smoothed scene", t.width, t.height, gpu::encodedFormat(format), 1,
                                                        gpu::TextureBinding | gpu::TextureRenderAttachment | gpu::TextureCopySrc);
            t.smoothedGroup = std::make_unique<gpu::BindGroup>(
                device, "smoothed scene", sceneLayout,
                std::vector<gpu::GroupEntry> {{.binding = 0, .texture = t.smoothed.get()}, {.binding = 1, .sampler = &sceneSampler}});
            if (smoothMarks)
                t.smoothMarks = std::make_unique<gpu::Texture>(device, "smoothing marks", t.width, t.height, VK_FORMAT_D32_SFLOAT, 1,
                                                               gpu::TextureRenderAttachment | gpu::TextureTransient);
        }
    }
    // The lens samples depth after the scene pass, so its contents must outlive that pass; without
    // a lens nothing here binds it and it can be transient.
    uint32_t depthUsage = gpu::TextureRenderAttachment | (lensLayout ? gpu::TextureBinding : gpu::TextureTransient);
    t.depth = std::make_unique<gpu::Texture>(device, "depth", t.width, t.height, VK_FORMAT_D32_SFLOAT, samples, depthUsage);
    if (lensLayout)
        t.lensGroup = std::make_unique<gpu::BindGroup>(device, "lens", *lensLayout,
                                                       std::vector<gpu::GroupEntry> {{.binding = 0, .texture = t.scene.get()},
                                                                                     {.binding = 1, .sampler = &sceneSampler},
                                                                                     {.binding = 2, .texture = t.depth.get()}});
    // Needs scale 1 or more, while `smoothed` needs a scale below 1, so one Targets never holds
    // both.
    if (lensLayout && edgeAa && samples < 2 && scale >= 1)
        t.edges = std::make_unique<gpu::Texture>(device, "edges", t.width, t.height, VK_FORMAT_D32_SFLOAT, 1,
                                                 gpu::TextureRenderAttachment | gpu::TextureTransient);
    // The scene is created with one sample whatever `samples` is, so multisampled colour needs
    // this image of its own, matching depth in size and sample count.
    if (samples >= 2)
        t.msaa = std::make_unique<gpu::Texture>(device, "msaa color", t.width, t.height, format, samples,
                                                gpu::TextureRenderAttachment | gpu::TextureTransient);
    return t;
}

} // namespace vw::renderer
