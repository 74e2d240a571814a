/*
 * Turns the colours of painted ground triangles into atlas coordinates, in place. A table from map
 * cell to rectangle index is built once; then each triple of vertices is measured in map texels,
 * and the cells under its bounding box name the candidate rectangles. Triangles that are unmarked
 * or find no rectangle keep their colour.
 */
#include "render/CoverFaces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace vw::cover_faces {

std::string Placed::debug() const {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Placed { faces: %llu, unplaced: %llu, beyond: %llu, reach: %g, excess: %g }",
                  static_cast<unsigned long long>(faces), static_cast<unsigned long long>(unplaced),
                  static_cast<unsigned long long>(beyond), double(reach), double(excess));
    return buf;
}

Placed place(PageVector<mesh::Vertex> &vertices, const cover::CoverMap &m, const cover::Packing &packing) {
    using cover::kPageSide;
    Placed out;
    // The rectangle of each painted cell.
    std::vector<int32_t> owner(m.cells.size(), -1);
    // Unpainted cells stay at -1 even inside a rectangle. Rectangles must lie within the map's
    // grid, as the cell index is not checked here.
    for (size_t i = 0; i < packing.rects.size(); ++i) {
        const cover::Rect &r = packing.rects[i];
        for (uint32_t y = r.cellY; y < r.cellY + r.cellsHigh; ++y)
            for (uint32_t x = r.cellX; x < r.cellX + r.cellsWide; ++x)
                if (m.cells[size_t(y) * m.cellsAcross + x] != cover::kUnpainted) owner[size_t(y) * m.cellsAcross + x] = int32_t(i);
    }
    const float W = float(packing.width), H = float(packing.height);
    const size_t triangles = vertices.size() / 3;
    for (size_t t = 0; t < triangles; ++t) {
        mesh::Vertex *v = &vertices[t * 3];
        bool marked = true;
        for (int k = 0; k < 3 && marked; ++k)
            marked = v[k].extra.x == 0 && std::fabs(v[k].extra.w - 0.25f) <= 0.1f;
        if (!marked) continue;
        ++out.faces;
        float px[3], pz[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = (v[k].position.x - m.origin[0]) / m.texelM;
            pz[k] = (v[k].position.z - m.origin[1]) / m.texelM;
        }
        const float x0 = std::min({px[0], px[1], px[2]}), x1 = std::max({px[0], px[1], px[2]});
        const float z0 = std::min({pz[0], pz[1], pz[2]}), z1 = std::max({pz[0], pz[1], pz[2]});
        const float side = float(kPageSide);
        // Clipping to the grid leaves an empty range for a triangle wholly outside: texels -80 to
        // -70 give cx0 = 0 and cx1 = -2, so the loop finds nothing.
        const int64_t cx0 = std::max<int64_t>(int64_t(std::floor(x0 / side)), 0);
        const int64_t cx1 = std::min<int64_t>(int64_t(std::floor(x1 / side)), int64_t(m.cellsAcross) - 1);
        const int64_t cz0 = std::max<int64_t>(int64_t(std::floor(z0 / side)), 0);
        const int64_t cz1 = std::min<int64_t>(int64_t(std::floor(z1 / side)), int64_t(m.cellsDown) - 1);
        int32_t best = -1;
        float bestOver = 0;
        for (int64_t cz = cz0; cz <= cz1; ++cz)
            for (int64_t cx = cx0; cx <= cx1; ++cx) {
                const int32_t r = owner[size_t(cz) * m.cellsAcross + size_t(cx)];
                if (r < 0 || r == best) continue;
                const cover::Rect &R = packing.rects[size_t(r)];
                const float rx0 = float(R.cellX) * side, rx1 = float(R.cellX + R.cellsWide) * side;
                const float rz0 = float(R.cellY) * side, rz1 = float(R.cellY + R.cellsHigh) * side;
                // The furthest the box sticks out on one side, not a sum: 50 to 58 against 0 to 56
                // gives 2. On a tie the rectangle met first stays.
                const float over = std::max({0.0f, rx0 - x0, x1 - rx1, rz0 - z0, z1 - rz1});
                if (best < 0 || over < bestOver) {
                    best = r;
                    bestOver = over;
                }
            }
        if (best < 0) {
            ++out.unplaced;
            continue;
        }
        const cover::Rect &R = packing.rects[size_t(best)];
        // Three border texels are held back, so with a border of 8 an overhang of 6 gives an
        // excess of 1. Without a border the overhang counts in reach alone.
        const float usable = R.border == 0 ? 0.0f : std::max(0.0f, bestOver - (float(R.border) - 3));
        out.reach = std::max(out.reach, bestOver);
        out.excess = std::max(out.excess, usable);
        out.beyond += usable > 0;
        for (int k = 0; k < 3; ++k) {
            // For example, texel 130 in a rectangle from cell 2, at atlas column 64 with border 8,
            // lands at 130 + 64 + 8 - 112 = 90.
            const float u = (px[k] + float(R.atlasX) + float(R.border) - float(R.cellX) * side) / W;
            const float w = (pz[k] + float(R.atlasY) + float(R.border) - float(R.cellY) * side) / H;
            v[k].color = {u, w, -1};
        }
    }
    return out;
}

} // namespace vw::cover_faces
