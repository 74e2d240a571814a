// What the renderer draws on this device: each choice between a real GPU's picture and a CPU
// device's, and the setup they make together.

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
#include "render/Indexed.h"
#include "render/ShaderCompose.h"
#include "textures/TextureUpload.h"

namespace vw::renderer {

using namespace vw::gpu;

namespace {

// The scene's pixels across a face texel each way; 0: per pixel.
uint32_t skylineFacesChosen(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    // An empty choice falls back on the device, but a chosen 0 counts as a choice: it turns the
    // faces off on a CPU device too, while a chosen 2 turns them on for a real GPU.
    return picture.skylineFaceStep.value_or(features.software ? 4 : 0);
}

} // namespace

bool Renderer::fineRoadNoise(const DeviceFeatures &features, const Picture &picture) {
    // The picture's choice wins whichever way it goes; the device decides only where the picture
    // holds none.
    return picture.fineRoadNoise.value_or(!features.software);
}

bool Renderer::fineSurfaceNoise(const DeviceFeatures &features, const Picture &picture) {
    return picture.fineSurfaceNoise.value_or(!features.software);
}

bool Renderer::softRiderShadow(const gpu::DeviceFeatures &features, const Picture &picture) {
    return picture.softRiderShadow.value_or(!features.software);
}

uint32_t Renderer::airByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark) {
    // The choice settles only whether the air is per vertex; the look then picks the number.
    // Chosen true on a real GPU at dusk gives 2, chosen false gives 0 in either look.
    return picture.airByVertex.value_or(features.software) ? (dark ? 2u : 1u) : 0u;
}

bool Renderer::lightByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark) {
    // The look is tested first, so a picture that chooses this still gets false at dusk.
    return !dark && picture.lightByVertex.value_or(features.software);
}

bool Renderer::skylineColumns(const gpu::DeviceFeatures &features, const Picture &picture) {
    return picture.skylineColumns.value_or(features.software);
}

bool Renderer::skylineFaces(const gpu::DeviceFeatures &features, const Picture &picture) {
    return skylineFacesChosen(features, picture) != 0;
}

uint32_t Renderer::skylineFaceStep(const gpu::DeviceFeatures &features, const Picture &picture) {
    const uint32_t step = skylineFacesChosen(features, picture);
    // With the faces off this still gives 2, never 0, so the step alone can't tell whether they
    // are drawn: skylineFaces does.
    return step != 0 ? step : 2;
}

bool Renderer::skylineNearestFirst(const gpu::DeviceFeatures &features, const Picture &picture) {
    return picture.skylineNearestFirst.value_or(features.software);
}

bool Renderer::skyByVertex(const gpu::DeviceFeatures &features, const Picture &picture, bool dark) {
    return !dark && picture.skyByVertex.value_or(features.software);
}

bool Renderer::drawnEncoded(const gpu::DeviceFeatures &features, const Picture &picture, bool dark, VkFormat format, uint32_t samples) {
    // The picture's choice counts only once the other three conditions hold: with 4 samples, or a
    // format that encodedFormat returns unchanged, the answer is false even if it was chosen.
    return !dark && samples == 1 && encodedFormat(format) != format && picture.encodedDraw.value_or(features.software);
}

RendererSetup Renderer::setupFor(const DeviceFeatures &features, VkFormat format, const RendererOptions &o) {
    RendererSetup s;
    s.format = format;
    // Without msaa, singleSampled has no effect: one sample and no edge smoothing. With msaa it
    // trades the 4 samples for 1 and edgeAa.
    s.samples = o.msaa && !o.singleSampled ? 4 : 1;
    s.edgeAa = o.msaa && o.singleSampled;
    s.picture = o.picture;
    s.roadFineNoise = fineRoadNoise(features, o.picture);
    s.surfaceFineNoise = fineSurfaceNoise(features, o.picture);
    s.riderShadowSoft = softRiderShadow(features, o.picture);
    // Reads s.samples, so it must follow that assignment: the default of 1 would let a 4-sample
    // target pass.
    s.drawsEncoded = drawnEncoded(features, o.picture, o.dark, format, s.samples);
    // Needs drawsEncoded and edgeAa already set, as both start out false.
    s.vignettedFragments = s.drawsEncoded && !o.lens && !s.edgeAa;
    s.groundDetailM = o.groundDetailM;
    s.groundResidence = o.groundResidence;
    s.plainFineDetail = plainFineDetailOn(features, o.picture);
    s.shadowEnabled = o.riderShadow;
    s.haze = o.haze;
    s.dark = o.dark;
    s.farField = o.farField;
    return s;
}

} // namespace vw::renderer
