#include "render/RiderLodMeshes.h"

#include <algorithm>
#include <cmath>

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

std::vector<uint32_t> RiderLodMeshes::order(const rider::RiderLod &level, RiderLodMeshes &bounds) {
    const size_t n = level.indices.size(), k = level.cardIndexCount;
    if (k > n) VW_FAULT("rider level has more card indices than indices");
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
    }
    std::vector<uint32_t> out;
    out.reserve(n);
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
    bounds.cardsStart = uint32_t(n - k);
    bounds.total = uint32_t(n);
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
