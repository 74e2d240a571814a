#pragma once

// A world of the lowest quality (or the one given) for the render tests, on the test device.

#include "core/PassTimer.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/JobPool.h"
#include "gpu/OffscreenRing.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"

namespace vw {

inline std::unique_ptr<World> build(gpu::Device &device, const route::RouteInput &route, uint32_t w, uint32_t h,
                                    WorldQuality q = WorldQuality::lowest(), bool dark = false) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality = q;
    return testing::buildWorld(device, route, w, h, style);
}

} // namespace vw
