#include "render/FineDetail.h"

#include <algorithm>
#include <cmath>

#include "core/base/Env.h"
#include "gpu/Device.h"

namespace vw::renderer {

float fineDetailTo(float pictureHeight, float fov) {
    if (const auto metres = env::number("VW_FINE_DETAIL_M"); metres && *metres >= 0) return *metres;
    // Pixels a metre tall subtends at a metre's distance.
    const float perMetre = 0.5f * std::max(pictureHeight, 1.0f) / std::tan((std::isfinite(fov) ? std::clamp(fov, 0.01f, 3.1f) : 0.96f) / 2);
    return kFineDetailM * perMetre / kFineDetailPixels;
}

bool plainFineDetailOn(const gpu::DeviceFeatures &features) {
    return env::either("VW_FINE_DETAIL", "plain", "fine", features.software);
}

} // namespace vw::renderer
