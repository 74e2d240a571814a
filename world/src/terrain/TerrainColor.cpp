/*
 * Paints one colour over another, from the meadow greens up through crops, wood and the bands of
 * height to steep rock and, last, the roadside. Each layer's weight is built from smooth steps of
 * height, steepness, road distance or noise, and a later layer covers the earlier ones, so the
 * order matters. A colour from real land cover is returned at once, before any of this.
 */
#include "terrain/TerrainColor.h"

#include <algorithm>
#include <cmath>

#include "terrain/RealColors.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::surface {
namespace {

// The smooth step from a to b; with b below a it falls from 1 at b to 0 at a.
float ss(float a, float b, float t) {
    const float u = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

Vec3 mix(Vec3 p, Vec3 q, float w) { return p * (1 - w) + q * w; }

int32_t lattice(float v) {
    // NaN passes through a clamp, and casting it to an integer is undefined, so it gets cell 0.
    // The upper bound below is the greatest float under 2^31, as 2147483647 itself would round up
    // to 2^31 and overflow the cast.
    if (std::isnan(v)) return 0;
    return int32_t(std::clamp(v, -2147483648.0f, 2147483520.0f));
}

} // namespace

Vec3 terrainColor(const assembly::Inputs &in, float H, float ny, float d, float x, float z) {
    // Real scenery paints its ground from its land cover, so a verge beside a field or a wood
    // takes that ground's colour and not the open country's.
    if (const std::optional<Vec3> real = real::coverColor(nullptr, in, ny, d, x, z)) return *real;
    using look::Key;
    const look::Look &L = in.look;
    auto lin = [&](Key k) { return L.color(k).lin(); };
    const uint32_t seed = in.seed;
    const float e = in.exaggeration;
    Vec3 col = mix(lin(Key::meadow), lin(Key::meadow_lush), mesh::fbm(2, seed ^ 0x21u, 0.011f * x, 0.011f * z));
    col = mix(col, lin(Key::slope_grass), ss(10 * e, 35 * e, H) * L.num(Key::slope_grass_mix));
    col = mix(col, lin(Key::dry_grass), ss(0.58f, 0.72f, mesh::fbm(3, seed ^ 0x91u, 0.006f * x, 0.006f * z)) * L.num(Key::dry_grass_mix));
    if (L.num(Key::heather_mix) > 0)
        col = mix(col, lin(Key::heather),
                  ss(0.62f, 0.74f, mesh::fbm(2, seed ^ 0x4Eu, 0.008f * x + 31, 0.008f * z)) * L.num(Key::heather_mix));
    const float M = ss(0.965f, 0.985f, ny) * ss(0.46f, 0.52f, mesh::fbm(2, seed ^ 0xFAu, 0.0028f * x, 0.0028f * z)) *
                    ss(10, 18, d) * ss(14 * e, 4 * e, H);
    if (M > 0) {
        const float rounded = std::round(L.num(Key::crop_count));
        const int n = int(std::clamp(std::isnan(rounded) ? 0.0f : rounded, 0.0f, 6.0f));
        const int32_t u = lattice(std::floor((0.88f * x - 0.47f * z) / 72)), v = lattice(std::floor((0.47f * x + 0.88f * z) / 38));
        // An index equal to n keeps the colour so far: with n = 3, a hash of 0.6 gives 2 and
        // crop_3, while 0.8 gives 3 and no crop.
        const int i = int(mesh::hash01(seed ^ 0x77AAu, u, v) * float(n + 1));
        static constexpr Key kCrops[6] = {Key::crop_1, Key::crop_2, Key::crop_3, Key::crop_4, Key::crop_5, Key::crop_6};
        if (i < n) col = mix(col, lin(kCrops[i]), M);
    }
    const float Q = ss(0.5f, 0.6f, mesh::fbm(3, seed ^ 0x5EEDu, 0.0045f * x, 0.0045f * z)) * ss(3 * e, 12 * e, H) * ss(58 * e, 44 * e, H);
    col = mix(col, lin(Key::forest_floor), Q);
    col = mix(col, lin(Key::alpine), ss(42 * e, 54 * e, H));
    col = mix(col, lin(Key::scree), ss(56 * e, 66 * e, H));
    col = mix(col, lin(Key::snow), ss(0.7f, 0.85f, ny) * ss(72 * e, 80 * e, H));
    col = mix(col, lin(Key::cliff), 0.85f * ss(0.82f, 0.62f, ny));
    col = mix(col, lin(Key::verge), ss(12, 6, d) * L.num(Key::verge_mix));
    const float G = L.num(Key::ground_variation);
    const float w = mesh::hash01(seed ^ 0x1234u, lattice(std::trunc(0.5f * x)), lattice(std::trunc(0.5f * z)));
    // The factor centres on 1: G = 0.2 with w = 0.75 gives 1.05, and G = 0 leaves the colour
    // unchanged.
    return col * (G * w + 1 - 0.5f * G);
}

} // namespace vw::terrain::surface
