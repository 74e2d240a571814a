#include "terrain/RouteRoadLines.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain {
namespace {

constexpr float kCell = 24;

// The cell index of a coordinate, saturated so that no position can ask for an endless range.
int32_t cellOf(float v) {
    const float c = std::floor(v / kCell);
    if (!(c == c)) return 0;
    return int32_t(std::clamp(c, -1.0e7f, 1.0e7f));
}
uint64_t key(int32_t cx, int32_t cz) { return uint64_t(uint32_t(cx)) << 32 | uint32_t(cz); }

} // namespace

RouteRoadLines::RouteRoadLines(const surface_grid::RouteShape &route) {
    for (size_t i = 0; i < route.segments(); ++i) {
        const Vec3 &a = route.from(i), &b = route.to(i);
        if (!(std::isfinite(a.x) && std::isfinite(a.z) && std::isfinite(b.x) && std::isfinite(b.z))) continue;
        const uint32_t index = uint32_t(segments_.size());
        segments_.push_back({a.x, a.z, b.x, b.z});
        // Route points lie about 2 m apart, so each segment spans only a few cells.
        const int32_t x0 = cellOf(std::min(a.x, b.x) - kCell), x1 = cellOf(std::max(a.x, b.x) + kCell);
        const int32_t z0 = cellOf(std::min(a.z, b.z) - kCell), z1 = cellOf(std::max(a.z, b.z) + kCell);
        if (int64_t(x1) - x0 > 64 || int64_t(z1) - z0 > 64) continue;
        for (int32_t cx = x0; cx <= x1; ++cx)
            for (int32_t cz = z0; cz <= z1; ++cz) cells_[key(cx, cz)].push_back(index);
    }
}

std::optional<houses::RoadPoint> RouteRoadLines::nearest(float x, float z) const {
    const auto it = cells_.find(key(cellOf(x), cellOf(z)));
    if (it == cells_.end()) return std::nullopt;
    std::optional<houses::RoadPoint> best;
    for (uint32_t i : it->second) {
        const auto &s = segments_[i];
        const float ex = s[2] - s[0], ez = s[3] - s[1];
        const float t = std::clamp(((x - s[0]) * ex + (z - s[1]) * ez) / std::max(ex * ex + ez * ez, 1e-6f), 0.0f, 1.0f);
        const float px = s[0] + ex * t, pz = s[1] + ez * t;
        const float d = std::hypot(x - px, z - pz);
        if (!best || d < best->distance) best = houses::RoadPoint {px, pz, d};
    }
    if (!best || !(best->distance <= 24)) return std::nullopt;
    return best;
}

} // namespace vw::terrain
