#include "render/FineDetail.h"

#include <algorithm>
#include <cmath>

#include "gpu/Device.h"

namespace vw::renderer {

float fineDetailTo(float pictureHeight, float fov) {
    // Pixels a metre tall subtends at a metre's distance.
    const float perMetre = 0.5f * std::max(pictureHeight, 1.0f) / std::tan((std::isfinite(fov) ? std::clamp(fov, 0.01f, 3.1f) : 0.96f) / 2);
    return kFineDetailM * perMetre / kFineDetailPixels;
}

bool plainFineDetailOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture) {
    return picture.plainFineDetail.value_or(features.software);
}

} // namespace vw::renderer
