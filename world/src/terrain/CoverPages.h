#pragma once
// The page layout of the ground cover map: square pages of 56 × 56 texels on a world grid
// anchored at the near ground's low corner, stored only over real ground cells. The texel size
// grows until the stored pages fit the texel budget.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "terrain/base/Grid.h"

namespace vw::terrain::ground_map {

inline constexpr uint32_t kSide = 56, kPageTexels = kSide * kSide;
inline constexpr uint32_t kNoPage = 0xFFFFFFFFu;
inline constexpr uint64_t kTexelBudget = uint64_t(1) << 24;

struct Pages {
    std::vector<std::array<uint32_t, 2>> pages; // (column, row) of the stored pages, row-major
    std::array<float, 2> origin {0, 0};         // world x, z of texel (0, 0)'s corner
    float texel = 1;                            // metres
    uint32_t across = 0, down = 0;              // page cells
    std::vector<uint32_t> index;                // across × down: the page's number, or kNoPage

    // The pages over the ground cells of the grid's stored tiles, between `min` and `max`.
    static Pages select(const grid::Grid &grid, std::array<float, 2> min, std::array<float, 2> max);
    // The pages of every page cell marked in `marks` (across × down, row-major).
    static Pages numbered(const std::vector<uint8_t> &marks, uint32_t across, uint32_t down);

    uint64_t texelCount() const { return uint64_t(pages.size()) * kPageTexels; }
    uint64_t texelsAcross() const { return uint64_t(across) * kSide; }
    uint64_t texelsDown() const { return uint64_t(down) * kSide; }
    // The stored texel of global texel (gx, gz); none outside the pages.
    std::optional<uint64_t> texelAt(int64_t gx, int64_t gz) const {
        if (gx < 0 || gz < 0 || uint64_t(gx) >= texelsAcross() || uint64_t(gz) >= texelsDown()) return std::nullopt;
        const uint32_t p = index[uint64_t(gz / kSide) * across + uint64_t(gx / kSide)];
        if (p == kNoPage) return std::nullopt;
        return uint64_t(p) * kPageTexels + uint64_t(gz % kSide) * kSide + uint64_t(gx % kSide);
    }
    // The stored texel under world (x, z).
    std::optional<uint64_t> texelOf(float x, float z) const;
    // World x, z of the centre of stored texel `i`.
    std::array<float, 2> centreOf(uint64_t i) const;
    // Global texel column (or row) range [first, end) of a box from lo to hi along one axis.
    std::array<int64_t, 2> span(float lo, float hi, int axis) const;
};

} // namespace vw::terrain::ground_map
