/*
 * Turns road and street geometry into points with a highest allowed ground level, then lowers grid
 * vertices until the ground passes under them. roadBed and streetSamples build the probes;
 * sweepDown does all the work on the grid, and its bool picks how a triangle's corners divide the
 * lowering. Only the y of stored vertices is written, so the grid needs its tiles and vertex
 * positions in place beforehand.
 */
#include "terrain/Settling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "terrain/base/TriangleAt.h"

namespace vw::terrain::settle {

// Each sweep measures every probe against the heights left by the sweep before, and lowers
// vertices only after the last probe, so probe order does not affect the result. The count
// includes the final sweep that finds nothing to do: 1 means no vertex moved.
int sweepDown(grid::Grid &grid, const std::vector<Probe> &probes, bool shared) {
    // The triangle under each probe, found once: the sweeps lower heights only, never move a
    // vertex across, so every sweep would find the same one. Its corners as stored entries, or as
    // the fixed height of a made-up vertex, which cannot move.
    constexpr uint64_t kMadeUp = ~uint64_t(0);
    struct Under {
        bool found = false;
        std::array<uint64_t, 3> entry {};
        std::array<float, 3> weight {}, fixed {};
        float squares = 0;
    };
    // Runs parallel to probes by index; a probe with no triangle under it keeps found = false and
    // is skipped in every sweep.
    std::vector<Under> under(probes.size());
    for (size_t i = 0; i < probes.size(); ++i) {
        const auto tri = triangleAt(grid, probes[i].x, probes[i].z);
        if (!tri) continue;
        Under &u = under[i];
        u.found = true;
        for (size_t k = 0; k < 3; ++k) {
            const Corner &c = (*tri)[k];
            u.weight[k] = c.weight;
            u.squares += c.weight * c.weight;
            if (!grid.tiles.entryOf(c.column, c.row, &u.entry[k])) {
                u.entry[k] = kMadeUp;
                u.fixed[k] = grid.at(c.column, c.row).y;
            }
        }
    }
    // Indexed by stored entry. All zero between sweeps; zero also marks a vertex not yet requested
    // in this one.
    std::vector<float> depth(grid.vertices.size(), 0);
    std::vector<uint64_t> requested;
    int sweeps = 0;
    while (sweeps < kMaxSweeps) {
        ++sweeps;
        requested.clear();
        auto request = [&](uint64_t e, float d) {
            if (e == kMadeUp) return; // a made-up vertex cannot move
            // A corner of zero weight can request a depth of 0 and be listed twice. That does no
            // harm: the first pass below resets its depth, so the second subtracts 0.
            if (depth[e] == 0) requested.push_back(e);
            depth[e] = std::max(depth[e], d);
        };
        for (size_t i = 0; i < probes.size(); ++i) {
            const Under &u = under[i];
            if (!u.found) continue;
            float h = 0;
            for (size_t k = 0; k < 3; ++k) h += u.weight[k] * (u.entry[k] == kMadeUp ? u.fixed[k] : grid.vertices[u.entry[k]].y);
            if (!(h > probes[i].level)) continue;
            // The extra 0.01 puts the ground just under the level, so rounding does not call for
            // another sweep. Ground at 1 over level 0 gives 1.01.
            const float d = h - probes[i].level + 0.01f;
            // Shared: the least lowering of the three that brings the triangle down by d here.
            const float s = std::max(u.squares, 0.0001f);
            // With weights 0.5, 0.3 and 0.2, squares is 0.38; for d = 0.38 the corners drop 0.5,
            // 0.3 and 0.2, and the point drops 0.25 + 0.09 + 0.04 = 0.38. A made-up corner drops
            // nothing, so the point falls short of d and later sweeps make up the rest.
            for (size_t k = 0; k < 3; ++k) request(u.entry[k], shared ? d * u.weight[k] / s : d);
        }
        // Also reached when the probes still too high have only made-up corners.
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
        // At the last point q equals p, so its halfway centre falls on the point itself.
        const Vec3 &p = route.points[i], &q = route.points[std::min(i + 1, n - 1)];
        const float s = route.distances[i];
        const Vec3 centres[2] = {p, (p + q) * 0.5f};
        const float at[2] = {s, s + 1.0f};
        for (int k = 0; k < 2; ++k) {
            const route::Sample dir = route.sample(at[k]);
            // 0.22 above the route point's own y: a point at 10 gives level 10.22.
            const float level = centres[k].y + 0.25f - 0.03f;
            for (float o : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
                probes.push_back({centres[k].x - o * 3.8f * dir.dz, centres[k].z + o * 3.8f * dir.dx, level});
        }
    }
    return sweepDown(grid, probes, false);
}

std::vector<Probe> streetSamples(const std::vector<std::vector<roads::street_roads::Piece>> &plans) {
    constexpr float kBelow = 0.11f;
    std::vector<Probe> probes;
    for (const auto &street : plans)
        for (const roads::street_roads::Piece &piece : street) {
            const auto &sides = piece.profile.sides;
            const size_t n = std::min({piece.points.size(), piece.halfWidths.size(), sides.size()});
            const auto &settled = piece.profile.nearJunction;
            for (size_t k = 0; k < n; ++k) {
                // Only where the junction shapes the surface does the street leave the ground's
                // own heights; beyond, pressing the bed would sink the ground under the street.
                if (!sides[k] || k >= settled.size() || !settled[k]) continue;
                const road_lines::Plan p = piece.points[k];
                // Direction runs from the previous point to the next, clamped at both ends of the
                // piece. When the two coincide, across keeps its +z default instead of dividing by
                // zero.
                const road_lines::Plan d = piece.points[std::min(k + 1, n - 1)] - piece.points[k > 0 ? k - 1 : 0];
                const float len = std::hypot(d.x, d.z);
                road_lines::Plan across {0, 1};
                if (len > 0 && std::isfinite(len) && std::isfinite(d.x / len) && std::isfinite(d.z / len))
                    across = {-d.z / len, d.x / len};
                const road_lines::Plan L = across * piece.halfWidths[k];
                const auto [l, c, r] = *sides[k];
                // The next point needs only a profile here, not to be near a junction itself.
                const bool mid = k + 1 < n && sides[k + 1];
                const road_lines::Plan m = mid ? (p + piece.points[k + 1]) * 0.5f : p;
                const std::array<float, 3> next = mid ? *sides[k + 1] : std::array<float, 3> {l, c, r};
                auto at = [&](road_lines::Plan q, float y) { probes.push_back({q.x, q.z, y - kBelow}); };
                at(p + L, l);
                if (mid) at(m + L, (l + next[0]) / 2);
                at(p, c);
                if (mid) at(m, (c + next[1]) / 2);
                at(p - L, r);
                if (mid) at(m - L, (r + next[2]) / 2);
                at(p + L * 0.5f, (c + l) / 2);
                at(p - L * 0.5f, (c + r) / 2);
            }
        }
    return probes;
}

int streetBeds(grid::Grid &grid, const std::vector<std::vector<roads::street_roads::Piece>> &plans) {
    return sweepDown(grid, streetSamples(plans), true);
}

} // namespace vw::terrain::settle
