#include "render/RiderLodMeshes.h"

#include <cmath>

#include "core/base/Fault.h"
#include "gpu/Buffer.h"
#include "gpu/Device.h"

namespace vw::renderer {

RiderLodMeshes::RiderLodMeshes() = default;
RiderLodMeshes::~RiderLodMeshes() = default;
RiderLodMeshes::RiderLodMeshes(RiderLodMeshes &&) noexcept = default;
RiderLodMeshes &RiderLodMeshes::operator=(RiderLodMeshes &&) noexcept = default;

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
    out.insert(out.end(), cloth.begin(), cloth.end());
    out.insert(out.end(), rider.begin(), rider.end());
    out.insert(out.end(), other.begin(), other.end());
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
