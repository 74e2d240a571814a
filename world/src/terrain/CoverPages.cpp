#include "terrain/CoverPages.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::ground_map {

Pages Pages::numbered(const std::vector<uint8_t> &marks, uint32_t across, uint32_t down) {
    Pages p;
    p.across = across;
    p.down = down;
    p.index.assign(uint64_t(across) * down, kNoPage);
    for (uint64_t k = 0; k < p.index.size(); ++k)
        if (marks[k]) {
            p.index[k] = uint32_t(p.pages.size());
            p.pages.push_back({uint32_t(k % across), uint32_t(k / across)});
        }
    return p;
}

Pages Pages::select(const grid::Grid &grid, std::array<float, 2> min, std::array<float, 2> max) {
    // A rectangle, 1 m wider all round, per ground cell with a corner on the ground.
    std::vector<std::array<float, 4>> rects;
    grid.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        if (c + 1 >= grid.columns() || r + 1 >= grid.rows()) return;
        // Inside a tile the cell's other corners follow in the same slot; on its last column or
        // row they lie in the next tile, stored or not.
        const bool right = c % heightfield::kTileSide + 1 < heightfield::kTileSide;
        const bool down = r % heightfield::kTileSide + 1 < heightfield::kTileSide;
        const std::vector<grid::GridVertex> &g = grid.vertices;
        const grid::GridVertex v[4] = {g[e], right ? g[e + 1] : grid.at(c + 1, r),
                                       down ? g[e + heightfield::kTileSide] : grid.at(c, r + 1),
                                       right && down ? g[e + heightfield::kTileSide + 1] : grid.at(c + 1, r + 1)};
        if (v[0].margin < 0 && v[1].margin < 0 && v[2].margin < 0 && v[3].margin < 0) return;
        std::array<float, 4> b {v[0].x, v[0].z, v[0].x, v[0].z};
        for (const grid::GridVertex &q : v) {
            b[0] = std::min(b[0], q.x), b[1] = std::min(b[1], q.z);
            b[2] = std::max(b[2], q.x), b[3] = std::max(b[3], q.z);
        }
        rects.push_back({b[0] - 1, b[1] - 1, b[2] + 1, b[3] + 1});
    });
    const float ex = std::max(max[0] - min[0], 1.0f), ez = std::max(max[1] - min[1], 1.0f);
    float t = std::max(std::max(ex, ez) / 57344.0f, 1.0f);
    for (;;) {
        const float page = float(kSide) * t;
        const uint32_t across = uint32_t(std::max(std::ceil(ex / page), 1.0f));
        const uint32_t down = uint32_t(std::max(std::ceil(ez / page), 1.0f));
        std::vector<uint8_t> marks(uint64_t(across) * down, 0);
        // Clamped before the cast: a cell far outside the box (or NaN) marks an edge page at most.
        auto cell = [page](float v, float o) {
            float f = std::floor((v - o) / page);
            if (!(f >= -1)) f = -1;
            if (!(f <= 1e9f)) f = 1e9f;
            return int64_t(f);
        };
        for (const auto &b : rects) {
            const int64_t c0 = std::max<int64_t>(cell(b[0], min[0]), 0), c1 = std::min<int64_t>(cell(b[2], min[0]), across - 1);
            const int64_t r0 = std::max<int64_t>(cell(b[1], min[1]), 0), r1 = std::min<int64_t>(cell(b[3], min[1]), down - 1);
            for (int64_t r = r0; r <= r1; ++r)
                for (int64_t c = c0; c <= c1; ++c) marks[uint64_t(r) * across + uint64_t(c)] = 1;
        }
        uint64_t m = 0;
        for (uint8_t k : marks) m += k;
        if (m * kPageTexels <= kTexelBudget) {
            Pages p = numbered(marks, across, down);
            p.origin = min;
            p.texel = t;
            return p;
        }
        t *= std::max(float(std::sqrt(double(m * kPageTexels) / double(kTexelBudget))), 1.05f);
    }
}

std::optional<uint64_t> Pages::texelOf(float x, float z) const {
    const float gx = std::floor((x - origin[0]) / texel), gz = std::floor((z - origin[1]) / texel);
    // Far outside (or NaN) is outside.
    if (!(gx >= 0 && gz >= 0 && gx < float(texelsAcross()) && gz < float(texelsDown()))) return std::nullopt;
    return texelAt(int64_t(gx), int64_t(gz));
}

std::array<float, 2> Pages::centreOf(uint64_t i) const {
    const auto &pg = pages[i / kPageTexels];
    const uint32_t l = uint32_t(i % kPageTexels);
    return {origin[0] + (float(kSide * pg[0] + l % kSide) + 0.5f) * texel,
            origin[1] + (float(kSide * pg[1] + l / kSide) + 0.5f) * texel};
}

std::array<int64_t, 2> Pages::span(float lo, float hi, int axis) const {
    const float o = origin[axis];
    const float end = float(axis == 0 ? texelsAcross() : texelsDown());
    // Clamped in floating point first, so a box far outside (or NaN) gives an empty range.
    const float first = std::clamp(std::floor((lo - o) / texel), 0.0f, end);
    const float last = std::clamp(std::ceil((hi - o) / texel), 0.0f, end);
    if (!(first < last)) return {0, 0};
    return {int64_t(first), int64_t(last)};
}

} // namespace vw::terrain::ground_map
