/*
 * Sums two to four octaves of smoothed lattice noise. Sampling updates the corner values kept for
 * each octave, so the order of points affects speed but not the result.
 */
#include "terrain/base/Fbm.h"

#include <cmath>
#include <limits>

#include "terrain/base/MeshPrimitives.h"

namespace vw::mesh {
namespace {

// floor() as a signed 32-bit lattice index, saturating at the ends and 0 for NaN.
int32_t lattice(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return int32_t(v);
}

constexpr float kFrequency[4] = {1.0f, 2.03f, 4.1208997f, 8.365426f};
constexpr float kWeight[4] = {1.0f, 0.5f, 0.25f, 0.125f};

} // namespace

Fbm::Fbm(uint32_t octaves, uint32_t seed) : count_(octaves == 2 ? 2 : octaves == 3 ? 3 : 4), seed_(seed) {}

// The cell remembers its indices but not its seed, so a Cell must stay with one seed; the call
// operator gives each octave its own.
float Fbm::octave(Cell &k, uint32_t seed, float u, float v) {
    const float fu = std::floor(u), fv = std::floor(v);
    const int32_t ix = lattice(fu), iz = lattice(fv);
    if (!k.known || k.ix != ix || k.iz != iz) {
        // Unsigned addition wraps at the largest index, where signed addition would overflow.
        const int32_t ix1 = int32_t(uint32_t(ix) + 1u), iz1 = int32_t(uint32_t(iz) + 1u);
        k.a = hash01(seed, ix, iz), k.b = hash01(seed, ix1, iz);
        k.c = hash01(seed, ix, iz1), k.d = hash01(seed, ix1, iz1);
        k.ix = ix, k.iz = iz, k.known = true;
    }
    const float fx = u - fu, fz = v - fv;
    // The curve is flat at 0 and 1, which avoids creases at cell borders; fx = 0.25 gives 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    const float top = k.a + sx * (k.b - k.a), bottom = k.c + sx * (k.d - k.c);
    return top + sz * (bottom - top);
}

float Fbm::operator()(float x, float z) {
    float sum = 0, weights = 0;
    for (uint32_t k = 0; k < count_; ++k) {
        sum += kWeight[k] * octave(cells_[k], seed_ + 1013u * k, x * kFrequency[k], z * kFrequency[k]);
        weights += kWeight[k];
    }
    // Three octaves weigh 1.75 together; dividing keeps the sum within the range of the lattice
    // values.
    return sum / weights;
}

} // namespace vw::mesh
