/*
 * Colours a ground triangle from the land-cover raster and computes smoothed normals for the
 * terrain grid. coverColor reads classes through classAt at the centre and towards the corners,
 * settles on one class, turns it into a colour, then blends cliff, verge and a per-square
 * brightness over it in that order. smoothNormals is independent of the colouring and reads just
 * the grid.
 */
#include "terrain/RealColors.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/ParallelMap.h"

namespace vw::terrain::real {
namespace {

Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A lattice coordinate truncated toward zero, saturated for far or broken positions.
int32_t truncated(float v) {
    // NaN passes through std::clamp unchanged, and casting it to an integer is undefined, so it is
    // caught first.
    if (std::isnan(v)) return 0;
    // 2147483520 is the largest float below 2^31; 2147483647 would round up to 2^31 and overflow
    // the cast.
    return int32_t(std::clamp(v, -2147483648.0f, 2147483520.0f));
}

} // namespace

std::optional<uint8_t> classAt(const scenery::SceneryData &data, float x, float z) {
    if (data.cover.empty() || data.tile == 0 || !(data.cell > 0)) return std::nullopt;
    // Floor, not a cast, so that -0.5 m on 1 m cells lands in cell -1 and not in cell 0.
    const float u = std::floor((x - data.origin[0]) / data.cell), w = std::floor((z - data.origin[1]) / data.cell);
    // Beyond any raster a file can describe: no cell.
    if (!std::isfinite(u) || !std::isfinite(w) || std::fabs(u) > 4e9f || std::fabs(w) > 4e9f) return std::nullopt;
    const auto slot = data.slot(int64_t(u), int64_t(w));
    if (!slot || *slot >= data.cover.size()) return std::nullopt;
    const uint8_t c = data.cover[*slot];
    // An unknown byte such as 200 becomes class 0, which is still a value, unlike the empty result
    // off the raster.
    return c > 17 ? uint8_t(0) : c;
}

std::optional<Vec3> coverColor(const std::array<Vec3, 3> *corners, const assembly::Inputs &in, float normalY,
                               float routeDistance, float x, float z) {
    if (!in.scenery) return std::nullopt;
    using look::Key;
    const look::Look &L = in.look;
    auto lin = [&](Key k) { return L.color(k).lin(); };
    const scenery::SceneryData &data = in.scenery->data();
    const scenery::Point off = in.scenery->offset();
    const float v = mesh::fbm(2, in.seed ^ 0x21u, 0.011f * x, 0.011f * z);
    const Vec3 base = lin(Key::meadow) * (1 - v) + lin(Key::meadow_lush) * v;
    // World positions become scenery-local by taking off the offset; off the raster the class is
    // 0, so the ground there still gets a colour.
    auto sample = [&](float px, float pz) { return classAt(data, px - off[0], pz - off[1]).value_or(0); };
    const uint8_t B = sample(x, z);
    uint8_t cls = B;
    if (corners) {
        uint8_t q[3];
        // Two thirds of the way to a corner keeps the sample inside the triangle.
        for (int i = 0; i < 3; ++i) q[i] = sample(0.33f * x + 0.67f * (*corners)[i].x, 0.33f * z + 0.67f * (*corners)[i].z);
        const uint8_t C = q[0], F = q[1], G = q[2];
        // Two agreeing corner samples replace the centre's class: centre 3 with 5, 4, 5 gives 5,
        // while 5, 4, 3 stays 3.
        if (C != B && (C == F || C == G)) cls = C;
        else if (F != B && (F == C || F == G)) cls = F;
        else if (G != B && (G == F || G == C)) cls = G;
    }
    Vec3 colour;
    if (cls == 8 && in.dense) {
        const Vec3 f = lin(Key::forest_floor);
        const float N = mesh::fbm(2, in.seed ^ 0xF10u, 0.07f * x, 0.07f * z);
        // The mottling runs from the redder tint at noise 0.35 or less to the greener one at 0.65
        // or more.
        const float n = smoothstep01((N - 0.35f) / 0.3f);
        colour = (mul(f, {0.82f, 1.0f, 0.78f}) * n + mul(f, {1.2f, 0.9f, 0.62f}) * (1 - n)) * 0.78f;
    } else {
        colour = classColor(cls, base, L, v);
    }
    // The negative divisor turns the ramp round: no cliff from normal y 0.6 upwards, the full 0.85
    // at 0.42 and steeper.
    const float c = 0.85f * smoothstep01((normalY - 0.6f) / -0.18f);
    colour = colour * (1 - c) + lin(Key::cliff) * c;
    // The verge comes after the cliff and so covers it too: nothing from 12 m outwards, the full
    // verge_mix at 6 m and nearer.
    const float g = L.num(Key::verge_mix) * smoothstep01((routeDistance - 12) / -6.0f);
    colour = lin(Key::verge) * g + colour * (1 - g);
    const float h = mesh::hash01(in.seed ^ 0x1234u, truncated(0.5f * x), truncated(0.5f * z));
    const float variation = L.num(Key::ground_variation);
    // The factor is centred on 1: a variation of 0.2 gives 0.9 at h = 0 and 1.1 at h = 1.
    return colour * (variation * h + 1 - 0.5f * variation);
}

std::vector<std::pair<uint64_t, Vec3>> smoothNormals(const grid::Grid &g, unsigned processors) {
    const uint64_t cols = g.columns(), rows = g.rows();
    auto P = [&](uint64_t c, uint64_t r) {
        const grid::GridVertex v = g.at(c, r);
        return Vec3 {v.x, v.y, v.z};
    };
    // Tile by tile on the workers, joined in tile order: the order of the grid's cells.
    const std::vector<size_t> stored = g.tiles.stored();
    std::vector<std::vector<std::pair<uint64_t, Vec3>>> tiles = parallel::map(
        stored, [&](size_t k) {
            std::vector<std::pair<uint64_t, Vec3>> out;
            out.reserve(heightfield::kTileVertices);
            const uint64_t tc = k % g.tiles.tilesAcross, tr = k / g.tiles.tilesAcross;
            // A tile's place in the vertex list comes from tileIndex, not from its number k.
            const uint64_t first = uint64_t(g.tiles.tileIndex[k]) * heightfield::kTileVertices;
            for (uint32_t i = 0; i < heightfield::kTileVertices; ++i) {
                const uint64_t a = heightfield::kTileSide * tc + i % heightfield::kTileSide;
                const uint64_t b = heightfield::kTileSide * tr + i / heightfield::kTileSide;
                // Tiles can reach past the grid's last column or row; those entries get no normal.
                if (a >= g.tiles.width || b >= g.tiles.height) continue;
                // The span may be one or two cells, but it need not be divided out, since it only
                // scales the cross product's length.
                const Vec3 dx = P(std::min(a + 1, cols - 1), b) - P(a > 0 ? a - 1 : 0, b);
                const Vec3 dz = P(a, std::min(b + 1, rows - 1)) - P(a, b > 0 ? b - 1 : 0);
                Vec3 n = cross(dx, dz);
                const float len = length(n);
                // A zero, infinite or NaN length gives straight up in place of a broken normal.
                n = len > 0 && std::isfinite(len) ? n / len : Vec3 {0, 1, 0};
                if (n.y < 0) n = -n;
                out.push_back({first + i, n});
            }
            return out;
        },
        processors);
    std::vector<std::pair<uint64_t, Vec3>> out;
    out.reserve(g.tiles.storedVertices);
    for (const auto &t : tiles) out.insert(out.end(), t.begin(), t.end());
    return out;
}

} // namespace vw::terrain::real
