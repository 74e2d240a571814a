#include "terrain/base/RoadLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vw::road_lines {
namespace {

constexpr float kCell = 24;

// The 24 m cell of a coordinate, saturated so a broken or far-off point still names one cell.
int32_t cellOf(float v) {
    const float f = std::floor(v / kCell);
    if (std::isnan(f)) return 0;
    return int32_t(std::clamp(f, -2147483648.0f, 2147483520.0f));
}

// The road height at (x, z) blended from every route point by inverse squared distance.
float heightAt(const std::vector<Vec3> &points, float x, float z) {
    double sum = 0, weight = 0;
    for (const Vec3 &p : points) {
        const float dx = p.x - x, dz = p.z - z;
        const float d = dx * dx + dz * dz + 4;
        const float w = 1.0f / (d * d);
        sum += double(w) * p.y;
        weight += w;
    }
    return float(sum / std::max(weight, 1e-12));
}

} // namespace

RoadLines RoadLines::build(const std::vector<Vec3> &points, const std::vector<float> &distances, bool loop,
                           const std::vector<RingCircle> &rings) {
    RoadLines out;
    const size_t n = points.size();
    const size_t routeSegments = n == 0 ? 0 : loop ? n : n - 1;
    for (size_t i = 0; i < routeSegments; ++i) {
        const Vec3 &a = points[i], &b = points[(i + 1) % n];
        out.segments_.push_back({a.x, a.z, b.x, b.z});
        out.heights_.push_back({a.y, b.y});
        out.distances_.push_back(i < distances.size() ? distances[i] : 0.0f);
    }
    out.routeCount_ = uint32_t(routeSegments);
    constexpr double kTwoPi = 6.283185307179586;
    for (const RingCircle &r : rings) {
        out.rings_.push_back(r);
        float px[49], pz[49], ph[49];
        for (int k = 0; k <= 48; ++k) {
            const double a = kTwoPi * k / 48;
            px[k] = r.x + r.radius * float(std::cos(a));
            pz[k] = r.z + r.radius * float(std::sin(a));
            ph[k] = points.empty() ? 0.0f : heightAt(points, px[k], pz[k]);
        }
        for (int k = 0; k < 48; ++k) {
            out.segments_.push_back({px[k], pz[k], px[k + 1], pz[k + 1]});
            out.heights_.push_back({ph[k], ph[k + 1]});
        }
    }
    for (uint32_t s = 0; s < out.segments_.size(); ++s) {
        const auto &g = out.segments_[s];
        const int32_t c0 = cellOf(std::min(g[0], g[2]) - kCell), c1 = cellOf(std::max(g[0], g[2]) + kCell);
        const int32_t r0 = cellOf(std::min(g[1], g[3]) - kCell), r1 = cellOf(std::max(g[1], g[3]) + kCell);
        // A segment spanning more cells than a course can hold is a broken record: it is listed
        // in no cell rather than in billions.
        if (int64_t(c1) - c0 > 4096 || int64_t(r1) - r0 > 4096) continue;
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c) out.cells_[key(c, r)].push_back(s);
    }
    return out;
}

RoadHit RoadLines::near(uint32_t s, float x, float z) const {
    const auto &g = segments_.at(s);
    const float dx = g[2] - g[0], dz = g[3] - g[1];
    const float len2 = dx * dx + dz * dz;
    const float t = std::clamp(((x - g[0]) * dx + (z - g[1]) * dz) / std::max(len2, 1e-6f), 0.0f, 1.0f);
    RoadHit h;
    h.point = {g[0] + dx * t, g[1] + dz * t};
    h.distance = std::hypot(x - h.point[0], z - h.point[1]);
    const float len = std::sqrt(len2);
    const float inv = 1.0f / len;
    if (std::isfinite(inv) && inv > 0) h.dir = {dx * inv, dz * inv};
    h.height = heights_[s][0] + (heights_[s][1] - heights_[s][0]) * t;
    if (s < routeCount_) {
        h.line = RoadHit::Line::Route;
        h.along = distances_[s] + len * t;
    } else {
        const RingCircle &r = rings_[(s - routeCount_) / 48];
        h.line = RoadHit::Line::Ring;
        h.ringCentre = {r.x, r.z};
        h.ringRadius = r.radius;
        h.along = std::numeric_limits<float>::quiet_NaN();
    }
    return h;
}

const std::vector<uint32_t> &RoadLines::cell(int32_t column, int32_t row) const {
    static const std::vector<uint32_t> none;
    auto it = cells_.find(key(column, row));
    return it == cells_.end() ? none : it->second;
}

std::optional<RoadHit> RoadLines::nearestOf(float x, float z, bool withRings) const {
    if (cells_.empty()) return std::nullopt;
    std::optional<RoadHit> best;
    for (uint32_t s : cell(cellOf(x), cellOf(z))) {
        if (!withRings && s >= routeCount_) continue;
        const RoadHit h = near(s, x, z);
        if (!best || h.distance < best->distance) best = h;
    }
    if (best && best->distance <= 24) return best;
    return std::nullopt;
}

} // namespace vw::road_lines
