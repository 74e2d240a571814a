/*
 * Finds the distance at which fine detail shrinks to its least pixel height.
 */
#include "render/FineDetail.h"

#include <algorithm>
#include <cmath>

#include "gpu/Device.h"

namespace vw::renderer {

float pixelsPerMetre(float pictureHeight, float fov) {
    // Clamping fov below pi keeps the tangent positive. Height 720 at 90 degrees gives 360, hence
    // 0.2 * 360 / 2 = 36 m.
    return 0.5f * std::max(pictureHeight, 1.0f) / std::tan((std::isfinite(fov) ? std::clamp(fov, 0.01f, 3.1f) : 0.96f) / 2);
}

float fineDetailTo(float pictureHeight, float fov) { return kFineDetailM * pixelsPerMetre(pictureHeight, fov) / kFineDetailPixels; }

bool plainFineDetailOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.plainFineDetail.value_or(features.software);
}

} // namespace vw::renderer
