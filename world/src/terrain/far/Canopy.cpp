/*
 * Builds the forest lid in two stages. `heights` makes one lid height per node from cover samples,
 * corridor depth and noise; `emitCells` reads `land.canopy`, has `emit` make the corners of each
 * cell and appends the triangles worth drawing. The land's heights, depth, fade, sun and canopy
 * must therefore be filled before any triangle is made.
 */
#include "terrain/far/Canopy.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/far/Land.h"

namespace vw::terrain::far::canopy {
namespace {

float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

constexpr uint8_t kForest = 8;

mesh::Vertex lidVertex(const Corner &e) {
    // The third extra falls from 0.35 at a canopy of 2 m to 0 at 12 m. The fourth carries the fade
    // below −3: a fade of 0.5 gives −3.5.
    return {e.position, e.normal, e.color, {0, 0.8f * (1 - e.sun), 0.35f * (1 - smooth((e.canopy - 2) / 10)), -3 - e.fade}};
}

} // namespace

Colors::Colors(const look::Look &look)
    : conifer(look.color(look::Key::conifer).lin()), broadleaf(look.color(look::Key::broadleaf).lin()) {}

std::vector<float> heights(const Land &land, const farfield::FarField &field, uint32_t seed) {
    const size_t cols = land.cols, rows = land.rows;
    std::vector<float> k(cols * rows, 0.0f);
    const float s = 0.45f * land.cell;
    // Sixteen samples at ±0.225 and ±0.675 of a cell, so neighbouring nodes sample overlapping
    // ground and the lid's edge changes gradually.
    const float steps[4] = {-1.5f * s, -0.5f * s, 0.5f * s, 1.5f * s};
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) {
            const float x = land.nodeX(c), z = land.nodeZ(r);
            int count = 0;
            for (float a : steps)
                for (float b : steps) count += coverAt(field, x + a, z + b) == kForest;
            // The forest share of the samples, eased from 0 at 30 % to 1 at 70 %: 4 of 16 (0.25)
            // give no lid, 7 (0.44) about 0.27 and 12 (0.75) the full height.
            const float d = smooth((float(count) * 0.0625f + (-0.3f)) / 0.39999998f);
            if (d <= 0) continue;
            const size_t i = r * cols + c;
            // `inside` is negative outside the corridor: the lid starts 15 m out and reaches its
            // full height at 70 m.
            const float m = std::clamp((land.inside[i] + 15) / (-55.0f), 0.0f, 1.0f);
            const float n = mesh::fbm(2, seed ^ 0xCA9u, x * 0.004f, z * 0.004f);
            const float j = mesh::hash01(seed ^ 0x7Cu, int32_t(c), int32_t(r)) - 0.5f;
            k[i] = ((3 * j) + (11 * n + 15)) * d * smooth(m);
        }
    // Kept 8 m clear of the corridor: a node next to one inside it has no lid.
    std::vector<float> eroded = k;
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < cols; ++c) {
            bool near = false;
            for (size_t rr = r > 0 ? r - 1 : 0; rr <= std::min(r + 1, rows - 1) && !near; ++rr)
                for (size_t cc = c > 0 ? c - 1 : 0; cc <= std::min(c + 1, cols - 1); ++cc)
                    if (land.inside[rr * cols + cc] > -8) near = true;
            if (near) eroded[r * cols + c] = 0;
        }
    return eroded;
}

Corner emit(const Land &land, const Colors &colors, uint32_t seed, size_t c, size_t r) {
    const size_t cols = land.cols, rows = land.rows, i = r * cols + c;
    const float x = land.nodeX(c), z = land.nodeZ(r);
    Corner e;
    e.canopy = land.canopy[i];
    // Where the canopy is 0 the corner lies 0.8 m under the ground, so the lid's rim sinks into
    // the land instead of floating over it.
    e.position = {x, land.heights[i] + e.canopy - 0.8f, z};
    e.sun = land.sun[i];
    e.fade = land.fade[i];
    e.inside = land.inside[i];
    auto top = [&](size_t cc, size_t rr) { return land.heights[rr * cols + cc] + land.canopy[rr * cols + cc]; };
    // Slopes are taken over both neighbours, two cells apart, or over one cell at the border. The
    // land needs at least two columns and two rows, or the divisor is 0.
    const size_t cl = c > 0 ? c - 1 : c, cr = std::min(c + 1, cols - 1);
    const size_t ru = r > 0 ? r - 1 : r, rd = std::min(r + 1, rows - 1);
    const float fx = -(top(cr, r) - top(cl, r)) / (land.cell * float(cr - cl));
    const float fz = -(top(c, rd) - top(c, ru)) / (land.cell * float(rd - ru));
    const float l = std::sqrt(fx * fx + 1 + fz * fz);
    e.normal = {fx / l, 1 / l, fz / l};
    const float u = mesh::fbm(2, seed ^ 0x5CAu, x * 0.006f, z * 0.006f);
    // The conifer share: noise up to 0.35 gives pure broadleaf, from 0.65 pure conifer.
    const float v = smooth((u - 0.35f) / 0.29999998f);
    const float b = 0.9f + 0.2f * mesh::fbm(2, seed ^ 0x3E1u, x * 0.02f, z * 0.02f);
    e.color = (colors.conifer * 0.85f * v + colors.broadleaf * 0.8f * (1 - v)) * b;
    return e;
}

void emitCells(const Land &land, const Colors &colors, uint32_t seed, size_t c0, size_t c1, size_t r0, size_t r1,
               std::vector<mesh::Vertex> &out, size_t step) {
    // A step of 0 would keep the loops from ever advancing.
    step = std::max<size_t>(step, 1);
    // One high corner is enough to keep a triangle, and so is one not fully faded, but a single
    // corner less than 8 m from the corridor drops it.
    auto keep = [](const Corner &a, const Corner &b, const Corner &c) {
        if (a.canopy < 1 && b.canopy < 1 && c.canopy < 1) return false;
        if (a.fade >= 0.999f && b.fade >= 0.999f && c.fade >= 0.999f) return false;
        return !(a.inside > -8 || b.inside > -8 || c.inside > -8);
    };
    for (size_t r = r0; r < r1; r += step)
        for (size_t c = c0; c < c1; c += step) {
            // With c0 = 0, c1 = 10 and a step of 4 the blocks span 0–4, 4–8 and 8–10. c1 and r1
            // are read as nodes too, so they must stay below `cols` and `rows`.
            const size_t c2 = std::min(c + step, c1), r2 = std::min(r + step, r1);
            // Cells with no lid corner at all are the common case: skip their records.
            const size_t cols = land.cols;
            if (land.canopy[r * cols + c] < 1 && land.canopy[r * cols + c2] < 1 && land.canopy[r2 * cols + c] < 1 &&
                land.canopy[r2 * cols + c2] < 1)
                continue;
            const Corner e0 = emit(land, colors, seed, c, r), e1 = emit(land, colors, seed, c2, r);
            const Corner e2 = emit(land, colors, seed, c, r2), e3 = emit(land, colors, seed, c2, r2);
            if (keep(e0, e1, e3))
                for (const Corner *e : {&e0, &e1, &e3}) out.push_back(lidVertex(*e));
            if (keep(e0, e3, e2))
                for (const Corner *e : {&e0, &e3, &e2}) out.push_back(lidVertex(*e));
        }
}

} // namespace vw::terrain::far::canopy
