/*
 * Blends the cover map's colour and shade into the ground vertices that carry the matching
 * material values in `extra`. For each one, the vertex's x and z lead through the map's page cells
 * to a stored texel, and a vertex with none keeps its colour. Workers write separate runs of
 * vertices and share only read-only data.
 */
#include "terrain/CoverTint.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "terrain/CoverPages.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain::ground_map {

std::optional<uint64_t> texelUnder(const cover::CoverMap &map, float x, float z) {
    const float gx = std::floor((x - map.origin[0]) / map.texelM), gz = std::floor((z - map.origin[1]) / map.texelM);
    const float across = float(uint64_t(map.cellsAcross) * kSide), down = float(uint64_t(map.cellsDown) * kSide);
    // Tested before the casts, in a form that NaN fails, because converting such a float to an
    // integer is undefined.
    if (!(gx >= 0 && gz >= 0 && gx < across && gz < down)) return std::nullopt;
    const uint64_t cx = uint64_t(gx), cz = uint64_t(gz);
    const uint64_t cell = (cz / kSide) * map.cellsAcross + cx / kSide;
    if (cell >= map.cells.size() || map.cells[cell] == kNoPage) return std::nullopt;
    // For gx = 60, gz = 3 the page cell is column 1, row 0, and the texel within its page is 3 *
    // 56 + 4 = 172.
    const uint64_t i = uint64_t(map.cells[cell]) * kPageTexels + (cz % kSide) * kSide + cx % kSide;
    return i < map.pages.size() ? std::optional<uint64_t>(i) : std::nullopt;
}

void coverTint(std::vector<mesh::Vertex> &vertices, const cover::CoverMap &map, unsigned processors) {
    // The map's sRGB bytes made linear, one entry per byte value.
    static const std::array<float, 256> lin = [] {
        std::array<float, 256> t {};
        for (uint32_t byte = 0; byte < 256; ++byte) {
            const float c = float(byte) / 255;
            t[byte] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    // Each vertex on its own, in runs on the workers.
    constexpr size_t kRun = 1 << 16;
    parallelFor((vertices.size() + kRun - 1) / kRun, processors, [&](size_t run) {
        for (size_t k = run * kRun; k < std::min(vertices.size(), (run + 1) * kRun); ++k) {
            mesh::Vertex &v = vertices[k];
            if (v.extra.x != 13 || !(v.extra.z >= 4 && v.extra.z <= 5)) continue;
            const auto i = texelUnder(map, v.position.x, v.position.z);
            if (!i) continue;
            const uint32_t t = map.pages[*i];
            const Vec3 ground {lin[t & 0xFF], lin[t >> 8 & 0xFF], lin[t >> 16 & 0xFF]};
            // Runs from 0.5 at w = 0 to 1.15 at w = 1, so the vertex's own variation survives in
            // the map's share.
            const float f = 0.65f * v.extra.w + 0.5f;
            v.color = v.color * 0.35f + ground * (0.65f * f);
            // The top byte holds light, 255 meaning unshaded; the maximum keeps the darker value
            // instead of adding two shadows.
            v.extra.y = std::max(v.extra.y, 1 - float(t >> 24) / 255);
        }
    });
}

} // namespace vw::terrain::ground_map
