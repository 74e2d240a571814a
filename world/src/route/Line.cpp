#include "route/Line.h"

#include <algorithm>
#include <cmath>

namespace vw::line {
namespace {

std::pair<size_t, float> locate(const route::Route &r, float d) {
    float x = r.reduce(d);
    auto it = std::upper_bound(r.distances.begin(), r.distances.end(), x);
    size_t i = it == r.distances.begin() ? 0 : size_t(it - r.distances.begin()) - 1;
    float next = i + 1 < r.distances.size() ? r.distances[i + 1] : r.length;
    float t = std::clamp((x - r.distances[i]) / std::max(next - r.distances[i], 1e-4f), 0.0f, 1.0f);
    return {i, t};
}

} // namespace

Line Line::build(const route::Route &r) {
    Line l;
    size_t n = r.points.size();
    l.off.assign(n, 1.3f);
    l.kr.resize(n);
    for (size_t i = 0; i < n; ++i) {
        auto a = r.sample(r.distances[i] - 6), b = r.sample(r.distances[i] + 6);
        float cross = a.dx * b.dz - a.dz * b.dx, dot = a.dx * b.dx + a.dz * b.dz;
        l.kr[i] = std::atan2(cross, dot) / 12.0f;
    }
    l.kn = l.kr;
    l.kc = l.kr;
    return l;
}

float Line::offset(const route::Route &r, float d) const {
    auto [i, t] = locate(r, d);
    size_t j = (i + 1) % off.size();
    return off[i] + (off[j] - off[i]) * t;
}

Curvatures Line::at(const route::Route &r, float d) const {
    auto [i, t] = locate(r, d);
    size_t j = r.isLoop ? (i + 1) % kr.size() : std::min(i + 1, kr.size() - 1);
    auto mix = [&](const std::vector<float> &v) { return v[i] + (v[j] - v[i]) * t; };
    return {mix(kr), mix(kn), mix(kc)};
}

} // namespace vw::line
