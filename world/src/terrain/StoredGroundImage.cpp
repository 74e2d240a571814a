/*
 * Cuts a course's RGBA ground image into square pages and returns them as a dense cover map. The
 * image is checked first, and a broken one yields no map. Otherwise every cell gets its own page,
 * numbered row by row, and the scenery offset shifts only the origin.
 */
#include "terrain/StoredGroundImage.h"

#include <algorithm>
#include <cstring>

#include "terrain/CoverPages.h"

namespace vw::terrain::ground_map {

bool usable(const scenery::SceneryData::GroundImage &image) {
    // Testing the sizes first keeps the division from meeting a zero width, and dividing avoids a
    // width times height product that could overflow. For 10 × 10 texels, 399 bytes give 399 / 4 /
    // 10 = 9 rows, so the image is refused. A NaN texel fails both comparisons.
    return image.width > 0 && image.height > 0 && image.rgba.size() / 4 / image.width >= image.height &&
           image.texel > 0 && image.texel < 1e6f;
}

std::optional<cover::CoverMap> fromImage(const scenery::SceneryData::GroundImage &image, scenery::Point offset) {
    if (!usable(image)) return std::nullopt;
    const uint32_t w = image.width, h = image.height;
    const uint32_t nx = std::max((w + kSide - 1) / kSide, 1u), nz = std::max((h + kSide - 1) / kSide, 1u);
    cover::CoverMap m;
    m.cellsAcross = nx;
    m.cellsDown = nz;
    m.cells.resize(uint64_t(nx) * nz);
    m.pages.resize(m.cells.size() * kPageTexels);
    for (uint64_t p = 0; p < m.cells.size(); ++p) {
        m.cells[p] = uint32_t(p);
        const uint64_t px = p % nx, pz = p / nx;
        for (uint32_t l = 0; l < kPageTexels; ++l) {
            // Clamping keeps the read inside the image: at width 100, page 1's local column 44 is
            // image column 100, which becomes 99.
            const uint64_t col = std::min<uint64_t>(kSide * px + l % kSide, w - 1);
            const uint64_t row = std::min<uint64_t>(kSide * pz + l / kSide, h - 1);
            std::memcpy(&m.pages[p * kPageTexels + l], &image.rgba[(row * w + col) * 4], 4);
        }
    }
    m.origin[0] = image.origin[0] + offset[0];
    m.origin[1] = image.origin[1] + offset[1];
    m.texelsAcross = w;
    m.texelsDown = h;
    m.texelM = image.texel;
    m.fallback[0] = m.fallback[1] = m.fallback[2] = 128, m.fallback[3] = 255;
    m.sparse = false;
    return m;
}

} // namespace vw::terrain::ground_map
