/*
 * Lays one sighting out as rows of texels. Blank values go in first, then the relief, then each
 * band's tops and means. The ceilings come last because they are worked out from those tops and
 * means.
 */
#include "render/SkylineTexels.h"

#include <algorithm>

namespace vw::renderer::skyline {

std::vector<std::array<float, 4>> texels(const SightingTexels &s, float eyeAltitudeMetres) {
    if (s.bands.empty() || s.bands[0].empty()) return {};
    const size_t n = s.bands[0].size();
    std::vector<std::array<float, 4>> t(n * kRows, std::array<float, 4> {0, 0, 0, 0});
    for (size_t i = 0; i < 4 * n; ++i) t[i] = {-1, 0, 0, 0};
    // Bands the sighting lacks read as no land at all, not as land on the horizon.
    for (size_t i = 0; i < n; ++i) t[i] = {-1, -1, -1, -1};
    auto at = [&](size_t column, size_t row) -> std::array<float, 4> & { return t[row * n + column]; };
    if (s.relief.size() == kReliefRows * n) std::copy(s.relief.begin(), s.relief.end(), t.begin() + long(4 * n));
    // Adding 8n keeps the sum from going negative even for a single sample, where an offset of −4
    // reaches back four whole turns.
    const auto wrap = [n](size_t i, int d) { return size_t((int64_t(i) + d + int64_t(n) * 8) % int64_t(n)); };
    for (size_t k = 0; k < std::min<size_t>(4, s.bands.size()); ++k) {
        const auto &band = s.bands[k];
        // A band of another length is left out and keeps reading as no land.
        if (band.size() != n) continue;
        for (size_t i = 0; i < n; ++i) {
            float distance = 0, altitude = 0;
            for (int d = -4; d <= 4; ++d) {
                distance += band[wrap(i, d)][1];
                altitude += band[wrap(i, d)][2];
            }
            at(i, 0)[k] = band[i][0];
            at(i, 1)[k] = distance / 9;
            at(i, 2)[k] = altitude / 9;
        }
    }
    at(0, 3)[0] = eyeAltitudeMetres / 1000;
    at(0, 3)[2] = s.position[0];
    at(0, 3)[3] = s.position[2];
    // The height goes in the second column because the first one's y holds a ceiling. A single
    // sample has no room for it.
    if (n > 1) at(1, 3)[0] = s.position[1];
    for (size_t i = 0; i < n; ++i) {
        float ceiling = -1;
        bool land = false;
        for (int d = -4; d <= 4; ++d) {
            const size_t j = wrap(i, d);
            for (int c = 0; c < 4; ++c) {
                const float top = at(j, 0)[c];
                if (!(top > -0.5f)) continue;
                // The allowance for detail shrinks with distance: 0.005 at 10 km, and at most 1,
                // from 50 m inwards.
                const float value = top + 0.05f / std::max(at(j, 1)[c], 0.05f) + 0.0001f;
                ceiling = land ? std::max(ceiling, value) : value;
                land = true;
            }
        }
        at(i, 3)[1] = ceiling;
    }
    return t;
}

} // namespace vw::renderer::skyline
