#include "render/MeadowTile.h"
#include "core/base/UnitHash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vw::cover {

std::vector<uint8_t> MeadowTile::texels() {
    constexpr uint32_t N = kSide;
    // Brightness and tint per texel, built up on a wrapping grid so the tile repeats seamlessly.
    std::vector<std::array<float, 3>> c(size_t(N) * N, {0.55f, 0.62f, 0.4f}); // soil showing through
    auto paint = [&](int x, int y, std::array<float, 3> col) {
        const size_t i = size_t((y % int(N) + int(N)) % int(N)) * N + size_t((x % int(N) + int(N)) % int(N));
        c[i] = col;
    };
    // Clover: round leaflets in a few patches.
    for (uint32_t k = 0; k < 90; ++k) {
        const float cx = unitHash(k * 3 + 101) * N, cy = unitHash(k * 3 + 102) * N, r = 4 + 5 * unitHash(k * 3 + 103);
        for (int y = int(cy - r); y <= int(cy + r); ++y)
            for (int x = int(cx - r); x <= int(cx + r); ++x)
                if (std::hypot(x - cx, y - cy) <= r) paint(x, y, {0.8f, 1.05f, 0.7f});
    }
    // Blades: thin strokes leaning every way, lit along their length.
    for (uint32_t k = 0; k < 2600; ++k) {
        const float x0 = unitHash(k * 5 + 1) * N, y0 = unitHash(k * 5 + 2) * N;
        const float a = 6.2831853f * unitHash(k * 5 + 3), len = 10 + 26 * unitHash(k * 5 + 4);
        const float tone = 0.85f + 0.5f * unitHash(k * 5 + 5);
        for (float t = 0; t < len; t += 0.5f) {
            const float f = t / len;
            paint(int(x0 + std::cos(a) * t), int(y0 + std::sin(a) * t),
                  {tone * (0.9f + 0.2f * f), tone * (1.0f + 0.25f * f), tone * (0.7f + 0.1f * f)});
        }
    }
    double mean[3] = {0, 0, 0};
    for (const auto &t : c)
        for (int k = 0; k < 3; ++k) mean[k] += t[k];
    for (double &m : mean) m /= double(c.size());
    std::vector<uint8_t> out(size_t(N) * N * 4);
    for (size_t i = 0; i < c.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = uint8_t(std::clamp(std::lround(double(c[i][k]) / mean[k] * 0.35 * 255), 0l, 255l));
        out[i * 4 + 3] = 255;
    }
    return out;
}

} // namespace vw::cover
