/*
 * Flags the terrain tiles a route needs, row by row. Each segment, the closing one of a loop
 * included, marks the tiles under its bounding box widened by 249 m; the marked set then grows by
 * one tile on all sides, diagonals too. prepareRound sums the flags to count tiles, so they must
 * stay 0 or 1.
 */
#include "route/StoredTiles.h"

#include <algorithm>
#include <cmath>

namespace vw::route {

std::vector<uint8_t> storedTiles(const std::vector<Vec3> &points, bool isLoop, uint64_t columns, uint64_t rows,
                                 float cornerX, float cornerZ) {
    // Rounds up, so 25 columns need (25 + 23) / 24 = 2 tiles.
    uint64_t tw = (columns + 23) / 24, th = (rows + 23) / 24;
    std::vector<uint8_t> flags(tw * th, 0);
    if (tw == 0 || th == 0) return {};
    size_t n = points.size();
    size_t segs = isLoop ? n : (n ? n - 1 : 0);
    // Vertex ranges first, then their tiles: a box that ends just short of a tile's first vertex
    // still reaches that vertex once rounded up.
    auto range = [](double lo, double hi, uint64_t count, int64_t *first, int64_t *last) {
        *first = int64_t(std::max(std::floor(lo / 9.0), 0.0));
        *last = int64_t(std::min(std::ceil(hi / 9.0), double(count - 1)));
    };
    for (size_t s = 0; s < segs; ++s) {
        const Vec3 &a = points[s], &b = points[(s + 1) % n];
        int64_t c0, c1, r0, r1;
        range(double(std::min(a.x, b.x)) - 249.0 - cornerX, double(std::max(a.x, b.x)) + 249.0 - cornerX, columns, &c0, &c1);
        range(double(std::min(a.z, b.z)) - 249.0 - cornerZ, double(std::max(a.z, b.z)) + 249.0 - cornerZ, rows, &r0, &r1);
        // A box wholly off the grid comes out of the clamping with its last vertex before its
        // first.
        if (c1 < c0 || r1 < r0) continue;
        for (int64_t r = r0 / 24; r <= r1 / 24; ++r)
            for (int64_t c = c0 / 24; c <= c1 / 24; ++c) flags[size_t(r) * tw + size_t(c)] = 1;
    }
    // Grown into a second array, since growing in place would spread the new flags on and on.
    std::vector<uint8_t> grown(flags.size(), 0);
    for (uint64_t r = 0; r < th; ++r)
        for (uint64_t c = 0; c < tw; ++c) {
            bool any = false;
            for (int dr = -1; dr <= 1 && !any; ++dr)
                for (int dc = -1; dc <= 1 && !any; ++dc) {
                    int64_t rr = int64_t(r) + dr, cc = int64_t(c) + dc;
                    if (rr >= 0 && cc >= 0 && rr < int64_t(th) && cc < int64_t(tw)) any = flags[size_t(rr) * tw + size_t(cc)];
                }
            grown[r * tw + c] = any;
        }
    return grown;
}

} // namespace vw::route
