/*
 * Builds the ground around a route in two stages. The Heightfield constructor sorts the route's
 * points into 24 m cells, measures each cell's distance to the route and spreads the route's
 * heights outwards; sample then combines that grid with a cap beside the road. RouteGround::build
 * samples the finished field at the corners of 12 m cells and makes chunks of triangles on several
 * threads, with a coarser far version where a chunk has room for one. Both levels draw on the same
 * corner heights, so their borders can match exactly.
 */
#include "terrain/RouteGround.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/ParallelMap.h"

namespace vw::terrain {
namespace {

// Marks a point without ground; build recognises it by testing heights against -1e30.
constexpr float kNoGround = -3.4028235e38f;
constexpr float kReach = 300.0f; // ground is built this far from the route
constexpr float kCell = 12.0f;   // metres per ground cell
constexpr int kChunkCells = 16;  // ground cells across a chunk
constexpr int kCoarse = 4;       // ground cells across a coarse cell of the far level
// The far level keeps the full cells within this many heightfield cells (24 m) of the route, where
// the ground dips under the road: a coarse cell there would stand over it.
constexpr uint16_t kCoarseRing = 4;

// Scrambles the bits so that neighbouring cells get unrelated values and separate bit ranges of
// one result can serve as separate random numbers.
uint32_t mix32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

} // namespace

// The field keeps a reference to the route and indices into its points, so the route must outlive
// it and its points must not be changed or reordered.
Heightfield::Heightfield(const route::Route &route, unsigned threads) : route_(route) {
    float x0 = 3.4e38f, x1 = -3.4e38f, z0 = 3.4e38f, z1 = -3.4e38f;
    for (const auto &p : route.points) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z); z1 = std::max(z1, p.z);
        highest_ = std::max(highest_, p.y);
    }
    // The margin is 324 m on each side, one cell more than the reach, so the limit of the ground
    // falls inside the grid. A route 1000 m wide gets ceil(1648 / 24) + 1 = 70 columns.
    originX_ = x0 - kReach - cell_;
    originZ_ = z0 - kReach - cell_;
    cols_ = int(std::ceil((x1 - x0 + 2 * (kReach + cell_)) / cell_)) + 1;
    rows_ = int(std::ceil((z1 - z0 + 2 * (kReach + cell_)) / cell_)) + 1;
    buckets_.assign(size_t(cols_) * rows_, {});
    std::vector<float> sum(buckets_.size(), 0);
    std::vector<float> count(buckets_.size(), 0);
    for (uint32_t i = 0; i < route.points.size(); ++i) {
        const auto &p = route.points[i];
        // The margin puts a point at least 13 cells in, so the offsets are positive and the
        // truncating cast equals a floor.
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
            // This pass looks only at neighbours it has already visited, above and to the left,
            // and so carries distances down and to the right in one sweep. A diagonal step costs
            // 1, like a straight one.
            uint16_t &v = ringDistance_[size_t(r) * cols_ + size_t(c)];
            for (auto [dr, dc] : {std::pair{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}}) {
                int rr = r + dr, cc = c + dc;
                // The sum is made as int and capped at 0xfffe: an unreached 0xffff plus 1 would
                // otherwise wrap to 0 and look like a cell on the route.
                if (rr >= 0 && cc >= 0 && cc < cols_) v = std::min<uint16_t>(v, uint16_t(std::min(0xfffe, ringDistance_[size_t(rr) * cols_ + size_t(cc)] + 1)));
            }
        }
    for (int r = rows_ - 1; r >= 0; --r)
        for (int c = cols_ - 1; c >= 0; --c) {
            // The reverse sweep brings in the other four neighbours and has to follow the first,
            // whose results it lowers further.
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
        // A cell with route points holds their mean height and stays fixed; the others start from
        // the mean of the whole route.
        grid_[k] = fixed[k] ? sum[k] / count[k] : mean;
    }
    std::vector<float> next(grid_.size());
    // Each round carries a height one cell further, so 40 rounds reach 960 m, well past the 300 m
    // of ground. Rows read grid_ and write next, which makes the result independent of the number
    // of threads.
    for (int it = 0; it < 40; ++it) {
        parallelFor(size_t(rows_), threads, [&](size_t r) {
            for (int c = 0; c < cols_; ++c) {
                size_t k = r * cols_ + size_t(c);
                if (fixed[k]) {
                    // A fixed height is copied too, because the two buffers change places after
                    // the round.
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
                // The grid is at least 28 cells each way, so even a corner cell has two neighbours
                // and n is not zero.
                next[k] = s / n;
            }
        });
        std::swap(grid_, next);
    }
    float el = 45.0f * float(M_PI) / 180.0f, az = -129.4007f * float(M_PI) / 180.0f;
    // A unit vector for any pair of angles, the azimuth turning from +z towards +x; here about
    // (-0.55, 0.71, -0.45).
    sunDir = {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

// Blends the four nearest cell values, which stand for cell centres, hence the half-cell shift: 36
// m from the origin is exactly cell 1, and 48 m is halfway between cells 1 and 2.
float Heightfield::gridAt(float x, float z) const {
    float fx = (x - originX_) / cell_ - 0.5f, fz = (z - originZ_) / cell_ - 0.5f;
    // Stopping at cols_ - 2 and rows_ - 2 keeps the + 1 neighbours inside the grid; the clamped
    // weights then hold the edge value for points beyond it.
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
    // (ring - 1) * 24 m is the least the distance can be. Ring 13 gives 288 m and ring 14 gives
    // 312 m, past kReach, so the ground ends in steps of whole cells.
    if (ring > 1) {
        // Far from the route only the distance matters, and only roughly.
        *distance = float(ring - 1) * cell_;
        return 0;
    }
    // Two cells each way are enough for an exact answer up to 48 m, since a point outside this
    // block is at least that far off. A ring of 0 or 1 means that at least one point is found.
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
    // This also covers points off the grid, for which routeFloor reports a distance of 3.4e38.
    if (d > kReach) return kNoGround;
    float h = gridAt(x, z);
    if (d > 2 * cell_) return h;
    // Under and beside the road the ground stays below the road surface, rising back over 40 m.
    float under = y - 0.35f + std::max(d - 6.0f, 0.0f) * 0.5f;
    // The cap can only lower the ground. Up to 6 m from a route point it lies 0.35 m under that
    // point; at 10 m it is 1.65 m above it.
    return std::min(h, under);
}

RouteGround RouteGround::build(const route::Route &route, const Heightfield &field, const look::Look &look, bool dark,
                               uint32_t seed, unsigned threads, bool farLevel) {
    (void)dark;
    RouteGround out;
    // A ground cell is half a heightfield cell, so 70 field columns become 140 here.
    int cols = int(std::ceil(float(field.cols_) * field.cell_ / kCell));
    int rows = int(std::ceil(float(field.rows_) * field.cell_ / kCell));
    const int chunkCells = kChunkCells;
    // Rounded up, so the last chunk of a row or column may be only partly filled.
    int cr = (rows + chunkCells - 1) / chunkCells, cc = (cols + chunkCells - 1) / chunkCells;
    Vec3 meadow = look.color(look::Key::meadow).lin(), lush = look.color(look::Key::meadow_lush).lin();
    float variation = look.num(look::Key::ground_variation);
    // Heights at the grid's corners, each sampled once.
    std::vector<float> corner(size_t(rows + 1) * size_t(cols + 1));
    // Each task fills its own row, so no locking is needed. Neighbouring cells and both levels
    // later read the same stored height, which keeps shared corners identical.
    parallelFor(size_t(rows + 1), threads, [&](size_t r) {
        for (int c = 0; c <= cols; ++c)
            corner[r * size_t(cols + 1) + size_t(c)] =
                field.sample(field.originX_ + float(c) * kCell, field.originZ_ + float(r) * kCell);
    });
    auto cornerAt = [&](int r, int c) {
        return Vec3{field.originX_ + float(c) * kCell, corner[size_t(r) * size_t(cols + 1) + size_t(c)],
                    field.originZ_ + float(r) * kCell};
    };
    // The tone depends on nothing but the cell and the seed, so a cell looks the same in both
    // levels. The low 16 bits set the brightness, within plus or minus the variation, and the next
    // 8 the mix of meadow and lush.
    auto colourOf = [&](int r, int c) {
        uint32_t h = mix32(uint32_t(r) * 73856093u ^ uint32_t(c) * 19349663u ^ seed);
        float wob = 1 + variation * (float(h & 0xffff) / 65535.0f - 0.5f) * 2;
        float lushness = float((h >> 16) & 0xff) / 255.0f;
        return lerp(meadow, lush, lushness) * wob;
    };
    auto triangle = [](std::vector<mesh::Vertex> &list, Vec3 a, Vec3 b, Vec3 d, Vec3 colour) {
        // One flat, upward normal serves all three vertices; a triangle without area gets straight
        // up.
        Vec3 n = normalizeOr(cross(d - a, b - a), {0, 1, 0});
        if (n.y < 0) n = -n;
        for (Vec3 q : {a, b, d}) list.push_back({q, n, colour, {0, 0, 0, 0}});
    };
    auto fineCell = [&](std::vector<mesh::Vertex> &list, int r, int c) {
        Vec3 p[4] = {cornerAt(r, c), cornerAt(r, c + 1), cornerAt(r + 1, c + 1), cornerAt(r + 1, c)};
        // One corner without ground drops the whole cell. Written with a negation, the test drops
        // a NaN height as well.
        for (const Vec3 &q : p)
            if (!(q.y > -1e30f)) return;
        Vec3 colour = colourOf(r, c);
        triangle(list, p[0], p[2], p[1], colour);
        triangle(list, p[0], p[3], p[2], colour);
    };
    // Whether a coarse cell (its first ground cell r, c) can stand for its cells: all inside the
    // grid, all with ground, none near the road.
    auto coarseFits = [&](int r, int c, int rEnd, int cEnd) {
        if (r + kCoarse > rEnd || c + kCoarse > cEnd) return false;
        // Both ends are included: 4 cells have 5 corners a side, so 25 corners are tested.
        for (int rr = r; rr <= r + kCoarse; ++rr)
            for (int cc2 = c; cc2 <= c + kCoarse; ++cc2) {
                const Vec3 q = cornerAt(rr, cc2);
                if (!(q.y > -1e30f)) return false;
                // Converts the corner to its heightfield cell. Rings below 4 are refused, so the
                // corners of a coarse cell stay at least 3 * 24 = 72 m from the route.
                const int fc = int(std::floor((q.x - field.originX_) / field.cell_));
                const int fr = int(std::floor((q.z - field.originZ_) / field.cell_));
                if (fr >= 0 && fc >= 0 && fr < field.rows_ && fc < field.cols_ &&
                    field.ringDistance_[size_t(fr) * size_t(field.cols_) + size_t(fc)] < kCoarseRing)
                    return false;
            }
        return true;
    };
    std::vector<std::vector<mesh::Vertex>> pieces(size_t(cr) * cc), farPieces(size_t(cr) * cc);
    // Each task writes just its own entries of pieces and farPieces, both sized beforehand.
    parallelFor(pieces.size(), threads, [&](size_t k) {
        int r0 = int(k / size_t(cc)) * chunkCells, c0 = int(k % size_t(cc)) * chunkCells;
        const int rEnd = std::min(rows, r0 + chunkCells), cEnd = std::min(cols, c0 + chunkCells);
        auto &list = pieces[k];
        for (int r = r0; r < rEnd; ++r)
            for (int c = c0; c < cEnd; ++c) fineCell(list, r, c);
        if (!farLevel || list.empty()) return;
        // The far level: coarse cells as fans about their middle corner, whose sides run through
        // every ground corner where a full cell or another chunk lies beside them.
        constexpr int n = kChunkCells / kCoarse;
        bool fits[n][n] = {};
        bool any = false;
        // All 16 flags must be known before any rim is made, since a rim depends on its
        // neighbours. The assignment stands left of the || so that it runs even when any is
        // already true.
        for (int R = 0; R < n; ++R)
            for (int C = 0; C < n; ++C) any = (fits[R][C] = coarseFits(r0 + R * kCoarse, c0 + C * kCoarse, rEnd, cEnd)) || any;
        // With no coarse cell the far level would only repeat the near one, so it stays empty and
        // the chunk is not paired.
        if (!any) return;
        auto &far = farPieces[k];
        // Cells outside the chunk count as not coarse, so chunk borders keep every ground corner
        // whatever the neighbour draws.
        auto fitsAt = [&](int R, int C) { return R >= 0 && C >= 0 && R < n && C < n && fits[R][C]; };
        for (int R = 0; R < n; ++R)
            for (int C = 0; C < n; ++C) {
                const int r = r0 + R * kCoarse, c = c0 + C * kCoarse;
                if (!fits[R][C]) {
                    for (int rr = r; rr < std::min(rEnd, r + kCoarse); ++rr)
                        for (int cc2 = c; cc2 < std::min(cEnd, c + kCoarse); ++cc2) fineCell(far, rr, cc2);
                    continue;
                }
                // The rim from corner (r, c) around: along z = r, then x = c + k, back along
                // z = r + k and x = c; a side is split where the cell beside it is not coarse.
                std::vector<std::pair<int, int>> rim;
                // A side leaves out its last corner, with which the next side begins. A coarse
                // cell thus takes 4 triangles with no side split and 16 with all split, against 32
                // for its full cells.
                auto side = [&](int ra, int ca, int dr, int dc, bool split) {
                    const int step = split ? 1 : kCoarse;
                    for (int i = 0; i < kCoarse; i += step) rim.push_back({ra + dr * i, ca + dc * i});
                };
                side(r, c, 0, 1, !fitsAt(R - 1, C));
                side(r, c + kCoarse, 1, 0, !fitsAt(R, C + 1));
                side(r + kCoarse, c + kCoarse, 0, -1, !fitsAt(R + 1, C));
                side(r + kCoarse, c, -1, 0, !fitsAt(R, C - 1));
                const Vec3 mid = cornerAt(r + kCoarse / 2, c + kCoarse / 2);
                for (size_t i = 0; i < rim.size(); ++i) {
                    const auto [ra, ca] = rim[i];
                    const auto [rb, cb] = rim[(i + 1) % rim.size()];
                    // The ground cell under the triangle's middle gives its tone, as near.
                    const int tr = std::clamp((ra + rb + r + kCoarse / 2) / 3, r, r + kCoarse - 1);
                    const int tc = std::clamp((ca + cb + c + kCoarse / 2) / 3, c, c + kCoarse - 1);
                    triangle(far, mid, cornerAt(ra, ca), cornerAt(rb, cb), colourOf(tr, tc));
                }
            }
    });
    float lo = 3.4e38f, hi = -3.4e38f;
    // Joined on one thread in chunk order, so the lists do not depend on which task finished
    // first.
    for (size_t k = 0; k < pieces.size(); ++k) {
        auto &piece = pieces[k];
        if (piece.empty()) continue;
        size_t first = out.vertices.size();
        out.vertices.insert(out.vertices.end(), piece.begin(), piece.end());
        out.chunks.push_back(mesh::chunkOf(out.vertices, first, out.vertices.size()));
        lo = std::min(lo, out.chunks.back().min.y);
        hi = std::max(hi, out.chunks.back().max.y);
        // Swapping with an empty vector releases the memory at once, where clear would keep the
        // capacity.
        std::vector<mesh::Vertex>().swap(piece);
        auto &far = farPieces[k];
        if (far.empty()) continue;
        // The reference stays valid because out.chunks does not grow again before the next turn of
        // the loop.
        mesh::Chunk &near = out.chunks.back();
        near.detail = mesh::kNearDetail;
        const size_t farFirst = out.farVertices.size();
        out.farVertices.insert(out.farVertices.end(), far.begin(), far.end());
        mesh::Chunk fc = mesh::chunkOf(out.farVertices, farFirst, out.farVertices.size());
        // The pair shares one box, so that exactly one of them passes the distance test.
        fc.min = near.min;
        // The far triangles use only corners that the near mesh has too, so the near box also
        // encloses them.
        fc.max = near.max;
        fc.detail = mesh::kFarDetail;
        out.farChunks.push_back(fc);
        std::vector<mesh::Vertex>().swap(far);
    }
    // Without chunks lo and hi still hold their starting values, so the middle is set to 0.
    out.midHeight = out.chunks.empty() ? 0 : (lo + hi) / 2;
    (void)route;
    return out;
}

} // namespace vw::terrain
