#pragma once
// Deterministic RGBA8 test images for the texture tests and the encoder benchmark: smooth
// gradients, noise, alpha cut-outs and hard edges, the kinds of texel the world's atlases hold.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vw::texcomp::testimages {

enum class Kind : uint8_t { Flat, Gradient, Noise, CutOut, Edges, Foliage };

inline std::vector<uint8_t> make(Kind kind, uint32_t w, uint32_t h, uint32_t seed = 1) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    uint32_t state = seed * 2654435761u + 1;
    auto rnd = [&] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t *p = &px[(size_t(y) * w + x) * 4];
            const double u = double(x) / w, v = double(y) / h;
            switch (kind) {
            case Kind::Flat: p[0] = 90, p[1] = 140, p[2] = 37, p[3] = 255; break;
            case Kind::Gradient:
                p[0] = uint8_t(255 * u), p[1] = uint8_t(255 * v), p[2] = uint8_t(128 + 100 * std::sin(6 * u)),
                p[3] = uint8_t(255 * (1 - v));
                break;
            case Kind::Noise: {
                uint32_t r = rnd();
                p[0] = uint8_t(r), p[1] = uint8_t(r >> 8), p[2] = uint8_t(r >> 16), p[3] = uint8_t(r >> 24);
                break;
            }
            case Kind::CutOut: {
                double d = std::hypot(std::fmod(x, 16.0) - 8, std::fmod(y, 16.0) - 8);
                p[0] = uint8_t(40 + 60 * u), p[1] = uint8_t(120 + 80 * v), p[2] = 30, p[3] = d < 6 ? 255 : 0;
                break;
            }
            case Kind::Edges: {
                bool on = ((x / 3) + (y / 5)) % 2;
                p[0] = on ? 230 : 20, p[1] = on ? 40 : 200, p[2] = on ? 60 : 90, p[3] = 255;
                break;
            }
            case Kind::Foliage: {
                // Leaves: smooth green shading with grain, and alpha falling off at the leaf edge.
                double leaf = std::sin(u * 25) * std::cos(v * 19);
                int grain = int(rnd() % 24) - 12;
                p[0] = uint8_t(std::clamp(50 + 40 * leaf + grain, 0.0, 255.0));
                p[1] = uint8_t(std::clamp(110 + 60 * leaf + grain, 0.0, 255.0));
                p[2] = uint8_t(std::clamp(35 + 20 * leaf + grain / 2, 0.0, 255.0));
                p[3] = uint8_t(std::clamp(128 + 400 * leaf, 0.0, 255.0));
                break;
            }
            }
        }
    return px;
}

// Peak signal-to-noise ratio over all four channels, in dB (99 for identical images).
inline double psnr(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        double d = double(a[i]) - double(b[i]);
        sum += d * d;
    }
    if (sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / double(a.size())));
}

} // namespace vw::texcomp::testimages
