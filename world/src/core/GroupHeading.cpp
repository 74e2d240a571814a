#include "core/GroupHeading.h"

#include <algorithm>
#include <cmath>

#include "core/Cornering.h"

namespace vw::group {

float heading(const route::Route &route, float d, float slope, float lateral, float offset, float rate, float speed) {
    const float h = lateral + offset;
    const float m = rate / std::max(speed, 1.0f);
    const auto t = route.sample(d);
    const auto ahead = cornering::path::point(route, d + 1, h), behind = cornering::path::point(route, d - 1, h);
    const float v = 0.5f * (t.dx * (ahead.first - behind.first) + t.dz * (ahead.second - behind.second));
    const float yaw = std::atan2(slope + m, std::max(v, 0.2f));
    const float w = cornering::path::turning(route, d);
    if (w == 0) return yaw;
    // Through a turn the rider points along the chord its drifting path cuts, blended in by how
    // near the turn it is.
    const auto qa = cornering::path::point(route, d + 1, h + m), qb = cornering::path::point(route, d - 1, h - m);
    const float cx = qa.first - qb.first, cz = qa.second - qb.second;
    const float chord = std::atan2(cz * t.dx - cx * t.dz, cx * t.dx + cz * t.dz);
    const float twoPi = 2 * float(M_PI);
    float r = std::fmod(chord - yaw + float(M_PI), twoPi);
    if (r < 0) r += twoPi;
    return yaw + w * (r - float(M_PI));
}

} // namespace vw::group
