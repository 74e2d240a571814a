#include "render/RiderLodMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <unordered_map>

#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/Device.h"

namespace vw::renderer {

RiderLodMeshes::RiderLodMeshes() = default;
RiderLodMeshes::~RiderLodMeshes() = default;
RiderLodMeshes::RiderLodMeshes(RiderLodMeshes &&) noexcept = default;
RiderLodMeshes &RiderLodMeshes::operator=(RiderLodMeshes &&) noexcept = default;

bool RiderLodMeshes::fabric(float kit) {
    if (!std::isfinite(kit)) return true;
    for (float id : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f})
        if (std::fabs(kit - id) < 0.51f) return true;
    return false;
}

std::vector<bool> RiderLodMeshes::twoSided(const rider::RiderLod &level, size_t indexCount) {
    const size_t triangles = indexCount / 3;
    std::vector<bool> two(triangles, false);
    // Corners by place: the model repeats a vertex where its normal, colour or uv changes.
    std::map<std::array<int64_t, 3>, uint32_t> places;
    auto place = [&](uint32_t i) -> int64_t {
        if (i >= level.vertices.size()) return -1;
        const float *p = level.vertices[i].position;
        std::array<int64_t, 3> key {};
        for (int a = 0; a < 3; ++a) key[a] = std::isfinite(p[a]) ? std::llround(double(p[a]) * 1e5) : INT64_MIN;
        return places.try_emplace(key, uint32_t(places.size())).first->second;
    };
    std::vector<std::array<int64_t, 3>> corners(triangles);
    std::unordered_map<uint64_t, uint32_t> edges; // directed edge from place a to place b: its count
    auto edgeKey = [](int64_t a, int64_t b) { return (uint64_t(a) << 32) | uint64_t(b); };
    for (size_t t = 0; t < triangles; ++t) {
        auto &c = corners[t];
        for (int j = 0; j < 3; ++j) c[j] = place(level.indices[3 * t + j]);
        // A triangle without area covers no pixel either way; one with a missing corner is drawn as it is.
        if (c[0] < 0 || c[1] < 0 || c[2] < 0 || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
            c = {-1, -1, -1};
            continue;
        }
        for (int j = 0; j < 3; ++j) ++edges[edgeKey(c[j], c[(j + 1) % 3])];
    }
    // Within a closed surface wound one way every edge runs once each way; a triangle with any
    // other edge borders an opening, a seam of the other winding or a fold.
    std::vector<uint32_t> parent(triangles);
    std::iota(parent.begin(), parent.end(), 0u);
    auto root = [&](uint32_t t) {
        while (parent[t] != t) t = parent[t] = parent[parent[t]];
        return t;
    };
    std::unordered_map<uint64_t, uint32_t> owner; // a closed triangle's directed edge: the triangle
    for (size_t t = 0; t < triangles; ++t) {
        const auto &c = corners[t];
        if (c[0] < 0) continue;
        for (int j = 0; j < 3; ++j) {
            const int64_t a = c[j], b = c[(j + 1) % 3];
            const auto there = edges.find(edgeKey(a, b)), back = edges.find(edgeKey(b, a));
            if (there->second != 1 || back == edges.end() || back->second != 1) two[t] = true;
        }
        if (!two[t])
            for (int j = 0; j < 3; ++j) owner[edgeKey(c[j], c[(j + 1) % 3])] = uint32_t(t);
    }
    for (size_t t = 0; t < triangles; ++t) {
        const auto &c = corners[t];
        if (c[0] < 0 || two[t]) continue;
        for (int j = 0; j < 3; ++j)
            if (const auto o = owner.find(edgeKey(c[(j + 1) % 3], c[j])); o != owner.end()) parent[root(uint32_t(t))] = root(o->second);
    }
    // A surface closed all round that faces inwards shows its far side once the near side is left
    // out: its volume is of the other sign than the model's, whose surfaces face outwards.
    std::unordered_map<uint32_t, double> volume;
    double total = 0;
    for (size_t t = 0; t < triangles; ++t) {
        if (corners[t][0] < 0 || two[t]) continue;
        const float *p0 = level.vertices[level.indices[3 * t]].position, *p1 = level.vertices[level.indices[3 * t + 1]].position,
                    *p2 = level.vertices[level.indices[3 * t + 2]].position;
        const double v = (double(p0[0]) * (double(p1[1]) * p2[2] - double(p1[2]) * p2[1]) -
                          double(p0[1]) * (double(p1[0]) * p2[2] - double(p1[2]) * p2[0]) +
                          double(p0[2]) * (double(p1[0]) * p2[1] - double(p1[1]) * p2[0])) /
                         6;
        volume[root(uint32_t(t))] += v;
        total += v;
    }
    for (size_t t = 0; t < triangles; ++t) {
        if (corners[t][0] < 0 || two[t]) continue;
        const double v = volume[root(uint32_t(t))];
        if (!(v * total > 0)) two[t] = true;
    }
    return two;
}

std::vector<uint32_t> RiderLodMeshes::order(const rider::RiderLod &level, RiderLodMeshes &bounds) {
    const size_t n = level.indices.size(), k = level.cardIndexCount;
    if (k > n) VW_FAULT("rider level has more card indices than indices");
    const std::vector<bool> two = twoSided(level, n - k);
    auto textured = [&](uint32_t i) { return i < level.vertices.size() && level.vertices[i].uv[0] >= 0; };
    std::vector<uint32_t> cloth, rider, other;
    for (size_t i = 0; i < n - k; i += 3) {
        const size_t end = std::min(i + 3, n - k);
        bool painted = true;
        for (size_t j = i; j < end; ++j) painted = painted && textured(level.indices[j]);
        std::vector<uint32_t> *to = &cloth;
        if (painted) {
            const float w = level.vertices[level.indices[i]].extra[3];
            const uint32_t region = w > 0 ? (w >= 4294967040.0f ? 0xffffffffu : uint32_t(w)) : 0;
            to = (region <= 9 && region != 7) ? &rider : &other;
        }
        to->insert(to->end(), level.indices.begin() + long(i), level.indices.begin() + long(end));
        // Its other side as a triangle of its own, wound the other way, right after it.
        if (end - i == 3 && two[i / 3]) to->insert(to->end(), {level.indices[i], level.indices[i + 2], level.indices[i + 1]});
    }
    std::vector<uint32_t> out;
    out.reserve(cloth.size() + rider.size() + other.size() + k);
    // Each group's fabric triangles first, in their order, then the rest in theirs.
    auto isFabric = [&](const uint32_t *t) {
        for (int j = 0; j < 3; ++j)
            if (t[j] >= level.vertices.size() || fabric(level.vertices[t[j]].extra[2])) return true;
        return false;
    };
    const std::vector<uint32_t> *groups[3] = {&cloth, &rider, &other};
    for (size_t gi = 0; gi < 3; ++gi) {
        const std::vector<uint32_t> &grp = *groups[gi];
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < grp.size(); i += 3) {
                const size_t end = std::min(i + 3, grp.size());
                const bool f = end - i < 3 || isFabric(&grp[i]);
                if (f == (pass == 0)) out.insert(out.end(), grp.begin() + long(i), grp.begin() + long(end));
            }
            if (pass == 0) bounds.fabricEnds[gi] = uint32_t(out.size());
        }
    }
    out.insert(out.end(), level.indices.end() - long(k), level.indices.end());
    bounds.clothEnd = uint32_t(cloth.size());
    bounds.riderEnd = uint32_t(cloth.size() + rider.size());
    bounds.cardsStart = bounds.riderEnd + uint32_t(other.size());
    bounds.total = uint32_t(out.size());
    return out;
}

RiderLodMeshes RiderLodMeshes::create(gpu::Device &device, const rider::RiderLod &level) {
    RiderLodMeshes m;
    const std::vector<uint32_t> indices = order(level, m);
    const size_t vbytes = std::max<size_t>(level.vertices.size() * sizeof(skinning::SkinVertex), 4);
    const size_t ibytes = std::max<size_t>(indices.size() * 4, 4);
    m.vertices = std::make_unique<gpu::Buffer>(device, "rider skinned vertices", vbytes, gpu::BufferVertex | gpu::BufferCopyDst, false);
    m.indices = std::make_unique<gpu::Buffer>(device, "rider skinned indices", ibytes, gpu::BufferIndex | gpu::BufferCopyDst, false);
    if (!level.vertices.empty())
        device.writeBuffer(*m.vertices, 0, level.vertices.data(), level.vertices.size() * sizeof(skinning::SkinVertex));
    if (!indices.empty()) device.writeBuffer(*m.indices, 0, indices.data(), indices.size() * 4);
    return m;
}

} // namespace vw::renderer
