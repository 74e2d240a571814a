#include "terrain/RouteGround.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/ParallelMap.h"

namespace vw::terrain {
namespace {

constexpr float kNoGround = -3.4028235e38f;
constexpr float kReach = 300.0f; // ground is built this far from the route
constexpr float kCell = 12.0f;   // metres per ground cell

uint32_t mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

} // namespace

Heightfield::Heightfield(const route::Route &route, unsigned threads) : route_(route) {
    float x0 = 3.4e38f, x1 = -3.4e38f, z0 = 3.4e38f, z1 = -3.4e38f;
    for (const auto &p : route.points) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z); z1 = std::max(z1, p.z);
        highest_ = std::max(highest_, p.y);
    }
    originX_ = x0 - kReach - cell_;
    originZ_ = z0 - kReach - cell_;
    cols_ = int(std::ceil((x1 - x0 + 2 * (kReach + cell_)) / cell_)) + 1;
    rows_ = int(std::ceil((z1 - z0 + 2 * (kReach + cell_)) / cell_)) + 1;
    buckets_.assign(size_t(cols_) * rows_, {});
    std::vector<float> sum(buckets_.size(), 0);
    std::vector<float> count(buckets_.size(), 0);
    for (uint32_t i = 0; i < route.points.size(); ++i) {
        const auto &p = route.points[i];
        int c = int((p.x - originX_) / cell_), r = int((p.z - originZ_) / cell_);
        size_t k = size_t(r) * cols_ + c;
        buckets_[k].push_back(i);
        sum[k] += p.y;
        count[k] += 1;
    }
    ringDistance_.assign(buckets_.size(), 0xffff);
    for (size_t k = 0; k < buckets_.size(); ++k)
        if (!buckets_[k].empty()) ringDistance_[k] = 0;
    // Two chamfer passes give every cell its distance to the route in cells.
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            uint16_t &v = ringDistance_[size_t(r) * cols_ + size_t(c)];
            for (auto [dr, dc] : {std::pair{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}}) {
                int rr = r + dr, cc = c + dc;
                if (rr >= 0 && cc >= 0 && cc < cols_) v = std::min<uint16_t>(v, uint16_t(std::min(0xfffe, ringDistance_[size_t(rr) * cols_ + size_t(cc)] + 1)));
            }
        }
    for (int r = rows_ - 1; r >= 0; --r)
        for (int c = cols_ - 1; c >= 0; --c) {
            uint16_t &v = ringDistance_[size_t(r) * cols_ + size_t(c)];
            for (auto [dr, dc] : {std::pair{1, 1}, {1, 0}, {1, -1}, {0, 1}}) {
                int rr = r + dr, cc = c + dc;
                if (rr < rows_ && cc >= 0 && cc < cols_) v = std::min<uint16_t>(v, uint16_t(std::min(0xfffe, ringDistance_[size_t(rr) * cols_ + size_t(cc)] + 1)));
            }
        }
    // Heights spread outward from the route by repeated neighbour averaging.
    grid_.assign(buckets_.size(), 0);
    std::vector<uint8_t> fixed(buckets_.size(), 0);
    float mean = 0;
    for (const auto &p : route.points) mean += p.y;
    mean /= float(std::max<size_t>(route.points.size(), 1));
    for (size_t k = 0; k < grid_.size(); ++k) {
        fixed[k] = count[k] > 0;
        grid_[k] = fixed[k] ? sum[k] / count[k] : mean;
    }
    std::vector<float> next(grid_.size());
    for (int it = 0; it < 40; ++it) {
        parallelFor(size_t(rows_), threads, [&](size_t r) {
            for (int c = 0; c < cols_; ++c) {
                size_t k = r * cols_ + size_t(c);
                if (fixed[k]) {
                    next[k] = grid_[k];
                    continue;
                }
                float s = 0, n = 0;
                for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    int rr = int(r) + dr, cc = c + dc;
                    if (rr < 0 || cc < 0 || rr >= rows_ || cc >= cols_) continue;
                    s += grid_[size_t(rr) * cols_ + size_t(cc)];
                    n += 1;
                }
                next[k] = s / n;
            }
        });
        std::swap(grid_, next);
    }
    float el = 45.0f * float(M_PI) / 180.0f, az = -129.4007f * float(M_PI) / 180.0f;
    sunDir = {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

float Heightfield::gridAt(float x, float z) const {
    float fx = (x - originX_) / cell_ - 0.5f, fz = (z - originZ_) / cell_ - 0.5f;
    int c = std::clamp(int(std::floor(fx)), 0, cols_ - 2), r = std::clamp(int(std::floor(fz)), 0, rows_ - 2);
    float tx = std::clamp(fx - float(c), 0.0f, 1.0f), tz = std::clamp(fz - float(r), 0.0f, 1.0f);
    auto at = [&](int rr, int cc) { return grid_[size_t(rr) * cols_ + size_t(cc)]; };
    return (at(r, c) * (1 - tx) + at(r, c + 1) * tx) * (1 - tz) + (at(r + 1, c) * (1 - tx) + at(r + 1, c + 1) * tx) * tz;
}

float Heightfield::routeFloor(float x, float z, float *distance) const {
    int c = int(std::floor((x - originX_) / cell_)), r = int(std::floor((z - originZ_) / cell_));
    float best = 3.4e38f, y = 0;
    if (r < 0 || c < 0 || r >= rows_ || c >= cols_) {
        *distance = best;
        return 0;
    }
    uint16_t ring = ringDistance_[size_t(r) * cols_ + size_t(c)];
    if (ring > 1) {
        // Far from the route only the distance matters, and only roughly.
        *distance = float(ring - 1) * cell_;
        return 0;
    }
    for (int rr = r - 2; rr <= r + 2; ++rr)
        for (int cc = c - 2; cc <= c + 2; ++cc) {
                if (rr < 0 || cc < 0 || rr >= rows_ || cc >= cols_) continue;
                for (uint32_t i : buckets_[size_t(rr) * cols_ + size_t(cc)]) {
                    const auto &p = route_.points[i];
                    float d = std::hypot(p.x - x, p.z - z);
                    if (d < best) {
                        best = d;
                        y = p.y;
                    }
                }
            }
    *distance = best;
    return y;
}

float Heightfield::sample(float x, float z) const {
    float d;
    float y = routeFloor(x, z, &d);
    if (d > kReach) return kNoGround;
    float h = gridAt(x, z);
    if (d > 2 * cell_) return h;
    // Under and beside the road the ground stays below the road surface, rising back over 40 m.
    float under = y - 0.35f + std::max(d - 6.0f, 0.0f) * 0.5f;
    return std::min(h, under);
}

RouteGround RouteGround::build(const route::Route &route, const Heightfield &field, const look::Look &look, bool dark,
                               uint32_t seed, unsigned threads) {
    (void)dark;
    RouteGround out;
    int cols = int(std::ceil(float(field.cols_) * field.cell_ / kCell));
    int rows = int(std::ceil(float(field.rows_) * field.cell_ / kCell));
    const int chunkCells = 16;
    int cr = (rows + chunkCells - 1) / chunkCells, cc = (cols + chunkCells - 1) / chunkCells;
    Vec3 meadow = look.color(look::Key::meadow).lin(), lush = look.color(look::Key::meadow_lush).lin();
    float variation = look.num(look::Key::ground_variation);
    // Heights at the grid's corners, each sampled once.
    std::vector<float> corner(size_t(rows + 1) * size_t(cols + 1));
    parallelFor(size_t(rows + 1), threads, [&](size_t r) {
        for (int c = 0; c <= cols; ++c)
            corner[r * size_t(cols + 1) + size_t(c)] =
                field.sample(field.originX_ + float(c) * kCell, field.originZ_ + float(r) * kCell);
    });
    std::vector<std::vector<mesh::Vertex>> pieces(size_t(cr) * cc);
    parallelFor(pieces.size(), threads, [&](size_t k) {
        int r0 = int(k / size_t(cc)) * chunkCells, c0 = int(k % size_t(cc)) * chunkCells;
        auto &list = pieces[k];
        for (int r = r0; r < std::min(rows, r0 + chunkCells); ++r)
            for (int c = c0; c < std::min(cols, c0 + chunkCells); ++c) {
                float x0 = field.originX_ + float(c) * kCell, z0 = field.originZ_ + float(r) * kCell;
                Vec3 p[4] = {{x0, 0, z0}, {x0 + kCell, 0, z0}, {x0 + kCell, 0, z0 + kCell}, {x0, 0, z0 + kCell}};
                bool ok = true;
                const int dr[4] = {0, 0, 1, 1}, dc[4] = {0, 1, 1, 0};
                for (int q = 0; q < 4; ++q) {
                    p[q].y = corner[size_t(r + dr[q]) * size_t(cols + 1) + size_t(c + dc[q])];
                    ok = ok && p[q].y > -1e30f;
                }
                if (!ok) continue;
                uint32_t h = mix32(uint32_t(r) * 73856093u ^ uint32_t(c) * 19349663u ^ seed);
                float wob = 1 + variation * (float(h & 0xffff) / 65535.0f - 0.5f) * 2;
                float lushness = float((h >> 16) & 0xff) / 255.0f;
                Vec3 colour = lerp(meadow, lush, lushness) * wob;
                for (auto tri : {std::array{0, 2, 1}, std::array{0, 3, 2}}) {
                    Vec3 a = p[tri[0]], b = p[tri[1]], d = p[tri[2]];
                    Vec3 n = normalizeOr(cross(d - a, b - a), {0, 1, 0});
                    if (n.y < 0) n = -n;
                    for (Vec3 q : {a, b, d}) list.push_back({q, n, colour, {0, 0, 0, 0}});
                }
            }
    });
    float lo = 3.4e38f, hi = -3.4e38f;
    for (auto &piece : pieces) {
        if (piece.empty()) continue;
        size_t first = out.vertices.size();
        out.vertices.insert(out.vertices.end(), piece.begin(), piece.end());
        out.chunks.push_back(mesh::chunkOf(out.vertices, first, out.vertices.size()));
        lo = std::min(lo, out.chunks.back().min.y);
        hi = std::max(hi, out.chunks.back().max.y);
        std::vector<mesh::Vertex>().swap(piece);
    }
    out.midHeight = out.chunks.empty() ? 0 : (lo + hi) / 2;
    (void)route;
    return out;
}

} // namespace vw::terrain
