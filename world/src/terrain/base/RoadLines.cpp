/*
 * Turns a route and its roundabout rings into one array of straight segments, route first, then a
 * fixed number per ring, and finds the closest one to a ground point. build() fills the segments
 * with their end heights, then enters each segment's index in the grid cells around it.
 * nearestOf() reads the list of the single cell holding the point and measures each candidate with
 * near(). A segment's index alone tells route from ring, so the order in which build() appends
 * must hold.
 */
#include "terrain/base/RoadLines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vw::terrain::road_lines {
namespace {

// Cell index of a coordinate, saturated so that far or broken input stays a finite cell.
int64_t cellIndex(float v) {
    const float c = std::floor(v / RoadLines::kCell);
    // NaN passes through clamp unchanged, and converting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(c)) return 0;
    // The upper bound is the largest float below 2^31, so an index fits the 32 bits that key()
    // gives each axis.
    return int64_t(std::clamp(c, -2147483648.0f, 2147483520.0f));
}

} // namespace

RoadLines RoadLines::build(const route::Route &route, const std::vector<route::Ring> *rings) {
    if (!rings) return {};
    return build(route.points, route.distances, route.isLoop, *rings);
}

RoadLines RoadLines::build(const std::vector<Vec3> &pts, const std::vector<float> &distances, bool loop,
                           const std::vector<route::Ring> &rings) {
    RoadLines r;
    const size_t n = pts.size();
    const size_t count = n == 0 ? 0 : (loop ? n : n - 1);
    for (size_t i = 0; i < count; ++i) {
        const Vec3 &a = pts[i], &b = pts[(i + 1) % n];
        r.segments_.push_back({{a.x, a.z}, {b.x, b.z}});
        r.heights_.push_back({a.y, b.y});
        r.along_.push_back(i < distances.size() ? distances[i] : 0.0f);
    }
    r.routeCount_ = uint32_t(count);
    r.rings_ = rings;
    auto heightAt = [&](Plan q) {
        if (n == 0) return 0.0f;
        double sum = 0, weights = 0;
        for (const Vec3 &p : pts) {
            const float dx = p.x - q.x, dz = p.z - q.z;
            // The added 4 keeps the weight finite on a route point: 1/16 at 0 m, against 1/10816
            // at 10 m.
            const float d = dx * dx + dz * dz + 4;
            const float w = 1.0f / (d * d);
            sum += double(p.y) * w;
            weights += w;
        }
        return float(sum / std::max(weights, 1e-12));
    };
    for (const route::Ring &ring : r.rings_) {
        std::array<Plan, kRingParts + 1> p;
        std::array<float, kRingParts + 1> h;
        for (uint32_t k = 0; k <= kRingParts; ++k) {
            // The modulo brings the last vertex back to angle 0, so the circle closes exactly.
            const float t = 6.2831855f * float(k % kRingParts) / float(kRingParts);
            p[k] = {ring.cx + ring.radius * std::cos(t), ring.cz + ring.radius * std::sin(t)};
            h[k] = k < kRingParts ? heightAt(p[k]) : h[0];
        }
        for (uint32_t k = 0; k < kRingParts; ++k) {
            r.segments_.push_back({p[k], p[k + 1]});
            r.heights_.push_back({h[k], h[k + 1]});
        }
    }
    for (uint32_t s = 0; s < r.segments_.size(); ++s) {
        const Segment &g = r.segments_[s];
        // Widening the box by one cell size on each side is what lets a query read a single cell:
        // a segment from x = 0 to 10 is listed in columns -1 to 1.
        const int64_t z0 = cellIndex(std::min(g.start.z, g.end.z) - kCell), z1 = cellIndex(std::max(g.start.z, g.end.z) + kCell);
        const int64_t x0 = cellIndex(std::min(g.start.x, g.end.x) - kCell), x1 = cellIndex(std::max(g.start.x, g.end.x) + kCell);
        // A segment longer than the raster it could matter for is a broken route; no real
        // segment spans more than a few cells.
        if ((z1 - z0 + 1) * (x1 - x0 + 1) > 4096) continue;
        for (int64_t cz = z0; cz <= z1; ++cz)
            for (int64_t cx = x0; cx <= x1; ++cx) r.cells_[key(cx, cz)].push_back(s);
    }
    return r;
}

RoadHit RoadLines::near(uint32_t index, float x, float z) const {
    const Segment &g = segments_[index];
    const Plan p {x, z}, d = g.end - g.start;
    const float dd = dot(d, d);
    const float t = std::clamp(dot(p - g.start, d) / std::max(dd, 1e-6f), 0.0f, 1.0f);
    RoadHit h;
    h.point = g.start + d * t;
    h.distance = length(p - h.point);
    const float len = std::sqrt(dd), inv = 1.0f / len;
    // A zero length makes the inverse infinite and an overflowing one makes it 0; both fall back
    // to east.
    h.dir = std::isfinite(inv) && inv > 0 ? Plan {d.x * inv, d.z * inv} : Plan {1, 0};
    h.height = heights_[index][0] + (heights_[index][1] - heights_[index][0]) * t;
    if (index < routeCount_) {
        h.line = Line::Route;
        h.along = along_[index] + len * t;
    } else {
        // With 20 route segments, index 70 gives (70 - 20) / 48 = 1, the second ring.
        const route::Ring &ring = rings_[(index - routeCount_) / kRingParts];
        h.line = Line::Ring;
        h.ringCentre = {ring.cx, ring.cz};
        h.ringRadius = ring.radius;
        h.along = std::numeric_limits<float>::quiet_NaN();
    }
    return h;
}

const std::vector<uint32_t> *RoadLines::cellOf(float x, float z) const {
    if (cells_.empty()) return nullptr;
    const auto it = cells_.find(key(cellIndex(x), cellIndex(z)));
    return it == cells_.end() ? nullptr : &it->second;
}

std::optional<RoadHit> RoadLines::nearestOf(float x, float z, bool withRings) const {
    const std::vector<uint32_t> *list = cellOf(x, z);
    if (!list) return std::nullopt;
    std::optional<RoadHit> best;
    for (uint32_t s : *list) {
        if (!withRings && s >= routeCount_) continue;
        const RoadHit h = near(s, x, z);
        // Strictly less, so a tie keeps the lower index and a route segment wins over a ring.
        if (!best || h.distance < best->distance) best = h;
    }
    // A cell also lists segments farther away than the limit, so the distance is checked here.
    if (best && best->distance <= kCell) return best;
    return std::nullopt;
}

} // namespace vw::terrain::road_lines
