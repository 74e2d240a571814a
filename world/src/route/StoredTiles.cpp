#include "route/StoredTiles.h"

#include <algorithm>
#include <cmath>

namespace vw::route {

std::vector<uint8_t> storedTiles(const std::vector<Vec3> &points, bool isLoop, uint64_t columns, uint64_t rows,
                                 float cornerX, float cornerZ) {
    const double tileM = 24.0 * 9.0;
    uint64_t tw = (columns + 23) / 24, th = (rows + 23) / 24;
    std::vector<uint8_t> flags(tw * th, 0);
    size_t n = points.size();
    size_t segs = isLoop ? n : (n ? n - 1 : 0);
    for (size_t s = 0; s < segs; ++s) {
        const Vec3 &a = points[s], &b = points[(s + 1) % n];
        double x0 = std::min(a.x, b.x) - 249.0 - cornerX, x1 = std::max(a.x, b.x) + 249.0 - cornerX;
        double z0 = std::min(a.z, b.z) - 249.0 - cornerZ, z1 = std::max(a.z, b.z) + 249.0 - cornerZ;
        int64_t c0 = std::max<int64_t>(0, int64_t(std::floor(x0 / tileM)));
        int64_t c1 = std::min<int64_t>(int64_t(tw) - 1, int64_t(std::floor(x1 / tileM)));
        int64_t r0 = std::max<int64_t>(0, int64_t(std::floor(z0 / tileM)));
        int64_t r1 = std::min<int64_t>(int64_t(th) - 1, int64_t(std::floor(z1 / tileM)));
        for (int64_t r = r0; r <= r1; ++r)
            for (int64_t c = c0; c <= c1; ++c) flags[size_t(r) * tw + size_t(c)] = 1;
    }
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
