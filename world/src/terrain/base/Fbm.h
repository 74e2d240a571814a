#pragma once
// The value noise of `mesh::fbm` for many points that lie close together: each octave keeps the
// lattice values of the last cell it met, since the next point mostly lies in the same one. The
// very value `fbm` gives (which is this with nothing kept); one per thread, as sampling fills
// its cache. Inline, so that the plain noise loses nothing to the cache.
#include <cmath>
#include <cstdint>
#include <limits>

#include "terrain/base/MeshPrimitives.h"

namespace vw::mesh {

class Fbm {
public:
    // Noise of 2, 3 or 4 octaves (any other count takes all four) under `seed`.
    Fbm(uint32_t octaves, uint32_t seed) : count_(octaves == 2 ? 2 : octaves == 3 ? 3 : 4), seed_(seed) {}

    float operator()(float x, float z) {
        constexpr float kFrequency[4] = {1.0f, 2.03f, 4.1208997f, 8.365426f};
        constexpr float kWeight[4] = {1.0f, 0.5f, 0.25f, 0.125f};
        float sum = 0, weights = 0;
        for (uint32_t k = 0; k < count_; ++k) {
            sum += kWeight[k] * octave(cells_[k], seed_ + 1013u * k, x * kFrequency[k], z * kFrequency[k]);
            weights += kWeight[k];
        }
        return sum / weights;
    }

    // The lattice values of one octave's last cell.
    struct Cell {
        int32_t ix = 0, iz = 0;
        bool known = false;
        float a = 0, b = 0, c = 0, d = 0;
    };
    // One octave at (u, v) under `seed`, through `cell`.
    static float octave(Cell &k, uint32_t seed, float u, float v) {
        const float fu = std::floor(u), fv = std::floor(v);
        const int32_t ix = lattice(fu), iz = lattice(fv);
        if (!k.known || k.ix != ix || k.iz != iz) {
            const int32_t ix1 = int32_t(uint32_t(ix) + 1u), iz1 = int32_t(uint32_t(iz) + 1u);
            k.a = hash01(seed, ix, iz), k.b = hash01(seed, ix1, iz);
            k.c = hash01(seed, ix, iz1), k.d = hash01(seed, ix1, iz1);
            k.ix = ix, k.iz = iz, k.known = true;
        }
        const float fx = u - fu, fz = v - fv;
        const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
        const float top = k.a + sx * (k.b - k.a), bottom = k.c + sx * (k.d - k.c);
        return top + sz * (bottom - top);
    }

private:
    // floor() as a signed 32-bit lattice index, saturating at the ends and 0 for NaN.
    static int32_t lattice(float v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
        if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
        return int32_t(v);
    }

    uint32_t count_, seed_;
    Cell cells_[4];
};

} // namespace vw::mesh
