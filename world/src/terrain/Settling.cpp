#include "terrain/Settling.h"

#include <algorithm>

#include "terrain/base/TriangleAt.h"

namespace vw::terrain::settle {

int sweepDown(grid::Grid &grid, const std::vector<Probe> &probes, bool shared) {
    std::vector<float> depth(grid.vertices.size(), 0);
    std::vector<uint64_t> requested;
    int sweeps = 0;
    while (sweeps < kMaxSweeps) {
        ++sweeps;
        requested.clear();
        auto request = [&](uint64_t column, uint64_t row, float d) {
            uint64_t e;
            if (!grid.tiles.entryOf(column, row, &e)) return; // a made-up vertex cannot move
            if (depth[e] == 0) requested.push_back(e);
            depth[e] = std::max(depth[e], d);
        };
        for (const Probe &p : probes) {
            const auto tri = triangleAt(grid, p.x, p.z);
            if (!tri) continue;
            float h = 0, squares = 0;
            for (const Corner &c : *tri) {
                h += c.weight * grid.at(c.column, c.row).y;
                squares += c.weight * c.weight;
            }
            if (!(h > p.level)) continue;
            const float d = h - p.level + 0.01f;
            // Shared: the least lowering of the three that brings the triangle down by d here.
            const float s = std::max(squares, 0.0001f);
            for (const Corner &c : *tri) request(c.column, c.row, shared ? d * c.weight / s : d);
        }
        if (requested.empty()) break;
        for (uint64_t e : requested) {
            grid.vertices[e].y -= depth[e];
            depth[e] = 0;
        }
    }
    return sweeps;
}

int roadBed(grid::Grid &grid, const route::Route &route) {
    std::vector<Probe> probes;
    const size_t n = std::min(route.points.size(), route.distances.size());
    probes.reserve(n * 10);
    for (size_t i = 0; i < n; ++i) {
        const Vec3 &p = route.points[i], &q = route.points[std::min(i + 1, n - 1)];
        const float s = route.distances[i];
        const Vec3 centres[2] = {p, (p + q) * 0.5f};
        const float at[2] = {s, s + 1.0f};
        for (int k = 0; k < 2; ++k) {
            const route::Sample dir = route.sample(at[k]);
            const float level = centres[k].y + 0.25f - 0.03f;
            for (float o : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                probes.push_back({centres[k].x - o * 3.8f * dir.dz, centres[k].z + o * 3.8f * dir.dx, level});
        }
    }
    return sweepDown(grid, probes, false);
}

} // namespace vw::terrain::settle
