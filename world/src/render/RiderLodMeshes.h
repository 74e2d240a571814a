#pragma once
#include <array>
// One rider level of detail on the GPU: its vertices unchanged and its indices grouped by how they
// are shaded (cloth, rider-painted, other painted, cards), with the ends of the groups.
#include <cstdint>
#include <memory>
#include <vector>

#include "render/RiderModel.h"

namespace vw::gpu {
class Buffer;
class Device;
} // namespace vw::gpu

namespace vw::renderer {

struct RiderLodMeshes {
    std::unique_ptr<gpu::Buffer> vertices, indices;
    uint32_t clothEnd = 0, riderEnd = 0, cardsStart = 0, total = 0;
    // Each of the three groups before the cards (from 0, clothEnd and riderEnd) holds the
    // triangles of the kit's fabric first: they end at these indices, the rest of the group after.
    std::array<uint32_t, 3> fabricEnds {};

    // Whether a triangle can be of the kit's fabric: a corner's kit id within half of a fabric's
    // (jersey 1, bib 2, trim 3, socks 4, pocket 6), or not a number.
    static bool fabric(float kit);

    // Which of the level's first triangles (up to `indexCount`) show their back: those not on a
    // surface closed all round and wound one way, facing outwards as the model's surfaces do. The
    // main pass leaves the back of every triangle out; each of these is drawn a second time, wound
    // the other way, so that it still shows from both sides.
    static std::vector<bool> twoSided(const rider::RiderLod &level, size_t indexCount);
    // The level's indices in draw order with the group ends filled in, each two-sided triangle
    // followed by its other side; a card count beyond the index count is an internal fault.
    static std::vector<uint32_t> order(const rider::RiderLod &level, RiderLodMeshes &bounds);
    static RiderLodMeshes create(gpu::Device &device, const rider::RiderLod &level);
    ~RiderLodMeshes();
    RiderLodMeshes();
    RiderLodMeshes(RiderLodMeshes &&) noexcept;
    RiderLodMeshes &operator=(RiderLodMeshes &&) noexcept;
};

} // namespace vw::renderer
