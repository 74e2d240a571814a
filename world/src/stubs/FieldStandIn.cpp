/*
 * Fills a stretch of roadside with made-up grass clumps and a small painted cover map, placed
 * relative to samples of the route. Grass goes to the rider's right, the cover square to the left,
 * and both come back empty for a route under 160 m. Variation comes from hashing loop counters, so
 * neither method keeps state and they can be called in either order. The cover method also marks
 * the caller's ground triangles that lie under its square.
 */
#include "stubs/FieldStandIn.h"
#include "core/base/UnitHash.h"

#include <cmath>
#include <cstdint>

namespace vw::stubs {


std::vector<terrain::grass::GrassClump> FieldStandIn::grass(const route::Route &route, const Ground &ground) {
    std::vector<terrain::grass::GrassClump> out;
    if (route.length < 160) return out;
    constexpr float kStep = 0.45f;
    uint32_t n = 0;
    // The counter n advances even when a clump is skipped, so a hole in the ground does not
    // reshuffle the hashes of later clumps.
    for (float d = 106; d < 150; d += kStep)
        for (float lateral = 5; lateral < 20; lateral += kStep, ++n) {
            const route::Sample s = route.sample(d);
            const float jx = (unitHash(n * 5 + 1) - 0.5f) * kStep, jz = (unitHash(n * 5 + 2) - 0.5f) * kStep;
            const float off = lateral + jx;
            const float x = s.position.x - s.dz * off + s.dx * jz, z = s.position.z + s.dx * off + s.dz * jz;
            const float y = ground(x, z);
            // Written as a negated comparison so that a NaN height is dropped along with hugely
            // negative ones.
            if (!(y > -1e30f)) continue;
            const float turn = 6.2831853f * unitHash(n * 5 + 3);
            const float tone = unitHash(n * 5 + 4);
            terrain::grass::GrassClump c;
            c.at = {x, y, z, 0.45f + 0.35f * unitHash(n * 5 + 5)};
            c.turn = {std::cos(turn), std::sin(turn), 1.0f, std::floor(8 * unitHash(n * 7 + 6))};
            // Tone lifts red twice as much as green and leaves blue alone, so high tones look
            // yellower.
            c.tint = {0.85f + 0.2f * tone, 0.95f + 0.1f * tone, 0.8f, 0};
            out.push_back(c);
        }
    return out;
}

} // namespace vw::stubs

namespace vw::stubs {

std::optional<cover::CoverMap> FieldStandIn::cover(const route::Route &route, PageVector<mesh::Vertex> &ground) {
    if (route.length < 160) return std::nullopt;
    constexpr uint32_t kCells = 4;
    constexpr float kTexel = 0.25f, kSide = kCells * cover::kPageSide * kTexel;
    const route::Sample s = route.sample(128);
    const float cx = s.position.x + s.dz * 34, cz = s.position.z - s.dx * 34;
    cover::CoverMap m;
    m.origin[0] = cx - kSide / 2;
    m.origin[1] = cz - kSide / 2;
    m.cellsAcross = m.cellsDown = kCells;
    m.texelsAcross = m.texelsDown = kCells * cover::kPageSide;
    m.texelM = kTexel;
    m.fallback[0] = 112, m.fallback[1] = 128, m.fallback[2] = 70, m.fallback[3] = 255;
    for (uint32_t y = 0; y < kCells; ++y)
        for (uint32_t x = 0; x < kCells; ++x) {
            // One corner cell stays unpainted and stores no page, so page numbers fall behind cell
            // numbers: the first cell of the second row is cell 4 but page 3.
            if (x == kCells - 1 && y == 0) {
                m.cells.push_back(cover::kUnpainted);
                continue;
            }
            // Must be read before this cell's texels are pushed, as it counts the pages already
            // stored.
            m.cells.push_back(uint32_t(m.pages.size() / cover::kPageTexels));
            for (uint32_t ty = 0; ty < cover::kPageSide; ++ty)
                for (uint32_t tx = 0; tx < cover::kPageSide; ++tx) {
                    const float wx = m.origin[0] + (float(x * cover::kPageSide + tx) + 0.5f) * kTexel;
                    const float wz = m.origin[1] + (float(y * cover::kPageSide + ty) + 0.5f) * kTexel;
                    // Crop rows 0.75 m apart that wander a little, soil between, a tree's shadow.
                    const float row = wx / 0.75f + 0.3f * std::sin(wz * 0.15f);
                    const bool crop = row - std::floor(row) < 0.55f;
                    const float speck = unitHash(uint32_t(x * 977 + y * 131 + tx * 7 + ty * 7919));
                    uint32_t r = crop ? 92 : 124, g = crop ? 132 : 98, b = crop ? 46 : 66;
                    // The brightest base value, 132, reaches about 145 at most, so no channel
                    // spills into its neighbour when packed below.
                    r = uint32_t(float(r) * (0.9f + 0.2f * speck));
                    g = uint32_t(float(g) * (0.9f + 0.2f * speck));
                    b = uint32_t(float(b) * (0.9f + 0.2f * speck));
                    const float shade = std::hypot(wx - (cx + 8), wz - (cz - 6));
                    const uint32_t a = shade < 6 ? 110 : 255;
                    m.pages.push_back(r | g << 8 | b << 16 | a << 24);
                }
        }
    auto inside = [&](const mesh::Vertex &v) {
        return v.position.x >= m.origin[0] && v.position.x <= m.origin[0] + kSide && v.position.z >= m.origin[1] &&
               v.position.z <= m.origin[1] + kSide;
    };
    for (size_t i = 0; i + 2 < ground.size(); i += 3) {
        mesh::Vertex *v = &ground[i];
        bool all = true;
        // A triangle counts only with all three corners inside, so those straddling the edge keep
        // their old value.
        for (int k = 0; k < 3; ++k) all = all && v[k].extra.x == 0 && inside(v[k]);
        if (all)
            for (int k = 0; k < 3; ++k) v[k].extra.w = 0.25f;
    }
    return m;
}

} // namespace vw::stubs
