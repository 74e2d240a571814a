// The renderer's targets at a render scale and its shadow map, made again when the scale moves.

#include "render/Renderer.h"

#include <algorithm>
#include <cstring>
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
#include "render/ShaderCompose.h"
#include "textures/TextureUpload.h"

namespace vw::renderer {

using namespace vw::gpu;

uint32_t Renderer::shadowMapSize(const gpu::DeviceFeatures &features, const Picture &picture, float renderScale) {
    const bool scaled = picture.shadowMapScaled.value_or(features.software);
    return scaled && renderScale < 0.5f ? 512 : 1024;
}

void Renderer::makeShadowMap(uint32_t side) {
    // A frame still in flight keeps the old map and groups: their release waits for it.
    riderShadow_ = std::make_unique<Texture>(device, "rider shadow", side, side, VK_FORMAT_D32_SFLOAT, 1,
                                             TextureRenderAttachment | TextureBinding);
    {
        // The shadow map is sampled from the first frame on, drawn or not: clear it once.
        CommandEncoder enc(device, "rider shadow clear");
        enc.beginRenderPass("rider shadow", {}, DepthAttachment {riderShadow_.get(), 1.0f, true}).end();
        enc.submit();
    }
    for (FrameSlot &f : frameSlots)
        f.globalsGroup = std::make_unique<BindGroup>(device, "globals", *globalsLayout,
                                                     std::vector<GroupEntry> {{.binding = 0, .buffer = f.globals.get()},
                                                                              {.binding = 1, .texture = riderShadow_.get()},
                                                                              {.binding = 2, .sampler = shadowSampler.get()},
                                                                              {.binding = 3, .texture = cover_->ground},
                                                                              {.binding = 4, .sampler = cover_->coverSampler.get()},
                                                                              {.binding = 5, .texture = cover_->meadow},
                                                                              {.binding = 6, .sampler = cover_->meadowSampler.get()}});
    bound.globals = frameSlots[frameSlot].globalsGroup.get();
}

void Renderer::rebuildTargets(uint32_t w, uint32_t h, float scale) {
    width_ = std::max(w, 1u);
    height_ = std::max(h, 1u);
    scale_ = scale;
    // A CPU device's targets are host memory that each frame touches whole. Made while the frames
    // in flight still held the old ones, a switch of render scale stood both sets side by side:
    // the ride's highest memory. There the old ones go first, once those frames have finished.
    if (device.features().software && targets_.depth) {
        targets_ = {};
        device.waitIdle();
        device.poll();
    }
    if (const uint32_t side = shadowMapSize(device.features(), setup_.picture, scale); side != riderShadow_->width()) makeShadowMap(side);
    targets_ = Targets::make(device, setup_.format, setup_.samples, width_, height_, *sceneLayout, *sceneSampler, scale,
                             lensPass_ ? lensPass_->layout.get() : nullptr, setup_.edgeAa, backdrop_.sceneSmooth != nullptr,
                             backdrop_.sceneSmoothMarks != nullptr);
}

} // namespace vw::renderer
