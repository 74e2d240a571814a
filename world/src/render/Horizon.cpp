#include "render/Horizon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "gpu/ByteCursor.h"

namespace vw::renderer {

namespace {

constexpr float kNone = -std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;
constexpr float kRayAngle = 2 * kPi / float(Horizon::kRays);
// A box must stay this far under the rise (a metre at a kilometre) to count as hidden.
constexpr float kMargin = 1e-3f;
// Ground farther than this hides nothing.
constexpr float kReach = 6000;

// Ground of any level, the far land's forest lids and faded margin too: its colour fades into the
// sky, its depth hides what lies behind it all the same.
bool solidGround(const mesh::Vertex &v) { return std::floor(v.extra.x + 0.5f) == 0; }

bool finite(Vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Whether a triangle and a rectangle of the ground plane meet: no edge of either separates them.
bool overlaps(const std::array<Vec3, 3> &t, float x0, float z0, float x1, float z1) {
    for (int i = 0; i < 3; ++i) {
        const Vec3 &p = t[i], &q = t[(i + 1) % 3], &o = t[(i + 2) % 3];
        const float nx = -(q.z - p.z), nz = q.x - p.x;
        const float edge = nx * p.x + nz * p.z, other = nx * o.x + nz * o.z;
        const float lo = std::min(edge, other), hi = std::max(edge, other);
        const float a = nx * x0 + nz * z0, b = nx * x1 + nz * z0, c = nx * x0 + nz * z1, d = nx * x1 + nz * z1;
        if (std::max({a, b, c, d}) < lo || std::min({a, b, c, d}) > hi) return false;
    }
    return true;
}

} // namespace

std::optional<Horizon> Horizon::of(const mesh::Vertex *vertices, size_t count, float cell, const std::function<bool(size_t)> &kept,
                                   bool floating) {
    float x0 = 3.4028235e38f, z0 = 3.4028235e38f, x1 = -3.4028235e38f, z1 = -3.4028235e38f;
    auto accepted = [&](size_t i) {
        return solidGround(vertices[i]) && solidGround(vertices[i + 1]) && solidGround(vertices[i + 2]) &&
               finite(vertices[i].position) && finite(vertices[i + 1].position) && finite(vertices[i + 2].position) &&
               (!kept || kept(i));
    };
    for (size_t i = 0; i + 2 < count; i += 3) {
        if (!accepted(i)) continue;
        for (size_t k = 0; k < 3; ++k) {
            const Vec3 &p = vertices[i + k].position;
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.z), z1 = std::max(z1, p.z);
        }
    }
    if (!(x1 > x0 && z1 > z0) || !(cell > 0)) return std::nullopt;
    Horizon h;
    h.cell_ = cell;
    auto fit = [&] {
        h.cols_ = size_t((x1 - x0) / h.cell_) + 1;
        h.rows_ = size_t((z1 - z0) / h.cell_) + 1;
    };
    for (fit(); uint64_t(h.cols_) * h.rows_ > (1u << 20); fit()) h.cell_ *= 2;
    h.x0_ = x0, h.z0_ = z0;
    const float unset = std::numeric_limits<float>::infinity();
    std::vector<float> lowest(h.cols_ * h.rows_, unset);
    std::vector<float> highest(floating ? h.cols_ * h.rows_ : 0, kNone);

    for (size_t i = 0; i + 2 < count; i += 3) {
        if (!accepted(i)) continue;
        const std::array<Vec3, 3> t = {vertices[i].position, vertices[i + 1].position, vertices[i + 2].position};
        const float det = (t[1].x - t[0].x) * (t[2].z - t[0].z) - (t[2].x - t[0].x) * (t[1].z - t[0].z);
        if (std::fabs(det) < 1e-6f) continue; // upright: it adds nothing to a height field
        // y = y0 + a (x − x0) + b (z − z0) over the triangle's plane.
        const float a = ((t[1].y - t[0].y) * (t[2].z - t[0].z) - (t[2].y - t[0].y) * (t[1].z - t[0].z)) / det;
        const float b = ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y)) / det;
        auto plane = [&](float x, float z) { return t[0].y + a * (x - t[0].x) + b * (z - t[0].z); };
        const float lowestCorner = std::min({t[0].y, t[1].y, t[2].y});
        const float tx0 = std::min({t[0].x, t[1].x, t[2].x}), tx1 = std::max({t[0].x, t[1].x, t[2].x});
        const float tz0 = std::min({t[0].z, t[1].z, t[2].z}), tz1 = std::max({t[0].z, t[1].z, t[2].z});
        const size_t c0 = size_t((tx0 - x0) / h.cell_), c1 = std::min(size_t((tx1 - x0) / h.cell_), h.cols_ - 1);
        const size_t r0 = size_t((tz0 - z0) / h.cell_), r1 = std::min(size_t((tz1 - z0) / h.cell_), h.rows_ - 1);
        for (size_t r = r0; r <= r1; ++r)
            for (size_t c = c0; c <= c1; ++c) {
                const float cx0 = x0 + float(c) * h.cell_, cz0 = z0 + float(r) * h.cell_;
                const float cx1 = cx0 + h.cell_, cz1 = cz0 + h.cell_;
                if (!overlaps(t, cx0, cz0, cx1, cz1)) continue;
                // Over the part of the cell it covers the triangle lies above its lowest corner and
                // above its plane's lowest point over the cell.
                const float bound =
                    std::max(lowestCorner, std::min({plane(cx0, cz0), plane(cx1, cz0), plane(cx0, cz1), plane(cx1, cz1)}));
                float &f = lowest[r * h.cols_ + c];
                f = std::min(f, bound);
                if (floating) {
                    // And below its highest corner and its plane's highest point over the cell.
                    const float cap = std::min(std::max({t[0].y, t[1].y, t[2].y}),
                                               std::max({plane(cx0, cz0), plane(cx1, cz0), plane(cx0, cz1), plane(cx1, cz1)}));
                    float &u = highest[r * h.cols_ + c];
                    u = std::max(u, cap);
                }
            }
    }
    Level fine {h.cell_, h.cols_, h.rows_, std::vector<float>(lowest.size()), std::move(highest)};
    for (size_t i = 0; i < lowest.size(); ++i) fine.floor[i] = lowest[i] == unset ? kNone : lowest[i];
    if (floating) {
        // A cell beside one without ground may itself hold some of the edge's open sky, which a
        // line of sight passes through or under: floating land keeps only the cells that lie
        // among ground on all sides.
        std::vector<float> kept = fine.floor;
        for (size_t r = 0; r < h.rows_; ++r)
            for (size_t c = 0; c < h.cols_; ++c) {
                bool among = r > 0 && c > 0 && r + 1 < h.rows_ && c + 1 < h.cols_;
                for (size_t rr = r - 1; among && rr <= r + 1; ++rr)
                    for (size_t cc = c - 1; among && cc <= c + 1; ++cc) among = fine.floor[rr * h.cols_ + cc] != kNone;
                if (!among) kept[r * h.cols_ + c] = kNone;
            }
        fine.floor = std::move(kept);
    }
    h.levels_.push_back(std::move(fine));
    // Coarser levels for the farther samples, whose stretches between rays grow with distance:
    // each cell the lowest of the four it covers (none where one of them lies off the grid).
    const float reach = std::min(kReach, std::hypot(x1 - x0, z1 - z0));
    while (h.levels_.back().cell < reach * kRayAngle && h.levels_.size() < 8) {
        const Level &f = h.levels_.back();
        Level c {2 * f.cell, (f.cols + 1) / 2, (f.rows + 1) / 2, {}, {}};
        c.floor.assign(c.cols * c.rows, kNone);
        if (floating) c.ceiling.assign(c.cols * c.rows, kNone);
        for (size_t r = 0; r < c.rows; ++r)
            for (size_t q = 0; q < c.cols; ++q) {
                if (2 * r + 1 >= f.rows || 2 * q + 1 >= f.cols) continue;
                const size_t at = 2 * r * f.cols + 2 * q;
                const float *a = &f.floor[at], *b = a + f.cols;
                c.floor[r * c.cols + q] = std::min({a[0], a[1], b[0], b[1]});
                if (floating) {
                    const float *u = &f.ceiling[at], *v = u + f.cols;
                    c.ceiling[r * c.cols + q] = std::max({u[0], u[1], v[0], v[1]});
                }
            }
        h.levels_.push_back(std::move(c));
    }
    // A level's cell a step, from the level whose cell spans the stretch between two rays there.
    for (float d = 1.5f * h.cell_; d <= reach;) {
        uint8_t level = 0;
        while (level + 1u < h.levels_.size() && h.levels_[level].cell < d * kRayAngle) ++level;
        h.steps_.push_back({d, level});
        d += h.levels_[level].cell;
    }
    if (h.steps_.empty()) return std::nullopt;
    h.sizeTables(floating);
    return h;
}

namespace {

constexpr uint32_t kBytesTag = 0x5a524f48; // "HORZ"

} // namespace

std::vector<uint8_t> Horizon::bytes() const {
    std::vector<uint8_t> out;
    gpu::putBytes(out, kBytesTag);
    gpu::putBytes(out, cell_), gpu::putBytes(out, x0_), gpu::putBytes(out, z0_);
    gpu::putBytes(out, uint64_t(cols_)), gpu::putBytes(out, uint64_t(rows_));
    gpu::putBytes(out, uint8_t(!reaches_.empty()));
    gpu::putBytes(out, uint64_t(levels_.size()));
    for (const Level &l : levels_) {
        gpu::putBytes(out, l.cell), gpu::putBytes(out, uint64_t(l.cols)), gpu::putBytes(out, uint64_t(l.rows));
        gpu::putList(out, l.floor);
        gpu::putList(out, l.ceiling);
    }
    gpu::putBytes(out, uint64_t(steps_.size()));
    for (const Step &s : steps_) gpu::putBytes(out, s.distance), gpu::putBytes(out, s.level);
    return out;
}

std::optional<Horizon> Horizon::fromBytes(std::span<const uint8_t> bytes) {
    gpu::ByteCursor r {bytes};
    if (r.get<uint32_t>() != kBytesTag) return std::nullopt;
    Horizon h;
    h.cell_ = r.get<float>(), h.x0_ = r.get<float>(), h.z0_ = r.get<float>();
    const uint64_t cols = r.get<uint64_t>(), rows = r.get<uint64_t>();
    const bool floating = r.get<uint8_t>() != 0;
    const uint64_t levels = r.get<uint64_t>();
    // A grid of at most 2^20 cells and eight levels, as `of` makes them.
    if (!r.ok || !(h.cell_ > 0) || cols == 0 || rows == 0 || cols * rows > (1u << 20) || levels == 0 || levels > 8)
        return std::nullopt;
    h.cols_ = size_t(cols), h.rows_ = size_t(rows);
    for (uint64_t k = 0; k < levels && r.ok; ++k) {
        Level l;
        l.cell = r.get<float>();
        const uint64_t c = r.get<uint64_t>(), w = r.get<uint64_t>();
        l.floor = r.getList<float>();
        l.ceiling = r.getList<float>();
        if (!r.ok || !(l.cell > 0) || c == 0 || w == 0 || c > cols || w > rows || l.floor.size() != c * w ||
            l.ceiling.size() != (floating ? l.floor.size() : 0))
            return std::nullopt;
        l.cols = size_t(c), l.rows = size_t(w);
        h.levels_.push_back(std::move(l));
    }
    if (h.levels_.front().cols != h.cols_ || h.levels_.front().rows != h.rows_) return std::nullopt;
    const uint64_t steps = r.get<uint64_t>();
    if (!r.ok || steps == 0 || steps > (r.in.size() - r.at) / (sizeof(float) + 1)) return std::nullopt;
    for (uint64_t k = 0; k < steps; ++k) {
        const float d = r.get<float>();
        const uint8_t level = r.get<uint8_t>();
        // Rising distances, each reading a level that is there.
        if (level >= h.levels_.size() || !(d > 0) || (!h.steps_.empty() && !(d > h.steps_.back().distance))) return std::nullopt;
        h.steps_.push_back({d, level});
    }
    if (!r.ok || r.at != bytes.size()) return std::nullopt;
    h.sizeTables(floating);
    return h;
}

void Horizon::sizeTables(bool floating) {
    rise_.assign(size_t(kRays) * steps_.size(), kNone);
    highest_.assign(steps_.size(), kNone);
    if (floating) {
        reaches_.assign(size_t(kRays) * kReaches, {});
        reachCount_.assign(kRays, 0);
    }
}

float Horizon::at(float x, float z) const {
    const Level &l = levels_.front();
    const float u = (x - x0_) / l.cell, v = (z - z0_) / l.cell;
    if (!(u >= 0 && v >= 0 && u < float(l.cols) && v < float(l.rows))) return kNone;
    return l.floor[size_t(v) * l.cols + size_t(u)];
}

std::optional<float> Horizon::floorAt(float x, float z) const {
    const float f = at(x, z);
    if (f == kNone) return std::nullopt;
    return f;
}

void Horizon::look(Vec3 eye, uint32_t first, uint32_t count, bool othersUnseen) {
    first %= kRays;
    count = std::min(count, kRays);
    othersUnseen = othersUnseen && count < kRays;
    if (eye_ && eye_->x == eye.x && eye_->y == eye.y && eye_->z == eye.z && first == first_ && count == count_ &&
        othersUnseen == othersUnseen_)
        return;
    eye_ = eye;
    first_ = first, count_ = count, othersUnseen_ = othersUnseen;
    std::fill(reachCount_.begin(), reachCount_.end(), uint8_t(0));
    // The stretches left out rise nowhere.
    if (count < kRays) std::fill(rise_.begin(), rise_.end(), kNone);
    if (!finite(eye)) {
        std::fill(rise_.begin(), rise_.end(), kNone);
        std::fill(highest_.begin(), highest_.end(), kNone);
        return;
    }
    const bool floating = !reaches_.empty();
    std::array<Reach, kRays> open;
    std::array<bool, kRays> inReach {};
    static const std::array<std::array<float, 2>, kRays> directions = [] {
        std::array<std::array<float, 2>, kRays> out {};
        for (uint32_t k = 0; k < kRays; ++k) out[k] = {std::cos(float(k) * kRayAngle), std::sin(float(k) * kRayAngle)};
        return out;
    }();
    // Each sample ray's cell at a distance, then the lowest ground of the cells between it and the
    // next ray's: every ray between the two crosses that stretch at that distance.
    std::array<int32_t, kRays> col {}, row {};
    std::array<float, kRays> best;
    best.fill(kNone);
    for (size_t i = 0; i < steps_.size(); ++i) {
        const Level &l = levels_[steps_[i].level];
        const float d = steps_[i].distance, invD = 1 / d, inv = 1 / l.cell;
        for (uint32_t j = 0; j < std::min(count + 1, kRays); ++j) {
            const uint32_t k = (first + j) % kRays;
            const float u = (eye.x + directions[k][0] * d - x0_) * inv, v = (eye.z + directions[k][1] * d - z0_) * inv;
            const bool in = u >= 0 && v >= 0 && u < float(l.cols) && v < float(l.rows);
            col[k] = in ? int32_t(u) : -1;
            row[k] = in ? int32_t(v) : -1;
        }
        float *rise = &rise_[i * kRays];
        float &top = highest_[i];
        top = kNone;
        for (uint32_t j = 0; j < count; ++j) {
            const uint32_t k = (first + j) % kRays, next = (k + 1) % kRays;
            if (col[k] >= 0 && col[next] >= 0) {
                const int32_t ca = std::min(col[k], col[next]), cb = std::max(col[k], col[next]);
                const int32_t ra = std::min(row[k], row[next]), rb = std::max(row[k], row[next]);
                float low = std::numeric_limits<float>::infinity();
                for (int32_t r = ra; r <= rb; ++r)
                    for (int32_t c = ca; c <= cb; ++c) low = std::min(low, l.floor[size_t(r) * l.cols + size_t(c)]);
                if (low != kNone) {
                    best[k] = std::max(best[k], (low - eye.y) * invD);
                    if (floating) {
                        if (!inReach[k]) {
                            // A line of sight above the highest ground where the reach begins is above its surface.
                            float high = kNone;
                            for (int32_t r = ra; r <= rb; ++r)
                                for (int32_t c = ca; c <= cb; ++c) high = std::max(high, l.ceiling[size_t(r) * l.cols + size_t(c)]);
                            open[k] = {(high - eye.y) * invD, kNone}, inReach[k] = true;
                        }
                        open[k].rise = std::max(open[k].rise, (low - eye.y) * invD);
                    }
                } else if (floating) {
                    closeReach(k, open[k], inReach[k]);
                }
            } else if (floating) {
                closeReach(k, open[k], inReach[k]);
            }
            rise[k] = best[k];
            top = std::max(top, best[k]);
        }
    }
    if (floating)
        for (uint32_t k = 0; k < kRays; ++k) closeReach(k, open[k], inReach[k]);
}

void Horizon::closeReach(uint32_t stretch, const Reach &reach, bool &inReach) {
    if (!inReach) return;
    inReach = false;
    uint8_t &n = reachCount_[stretch];
    // Only a reach some line of sight can come down onto counts.
    if (reach.rise > reach.entry && n < kReaches) reaches_[size_t(stretch) * kReaches + n++] = reach;
}

std::span<const Horizon::Reach> Horizon::reaches(uint32_t stretch) const {
    if (!eye_ || reaches_.empty()) return {};
    stretch %= kRays;
    return {&reaches_[size_t(stretch) * kReaches], reachCount_[stretch]};
}

float Horizon::steepest(uint32_t stretch) const {
    // Each distance's rises keep the steepest up to it: the farthest holds the whole stretch's.
    if (!eye_ || steps_.empty()) return kNone;
    return rise_[(steps_.size() - 1) * kRays + stretch % kRays];
}

bool Horizon::hides(Vec3 min, Vec3 max) const {
    if (!eye_ || !finite(*eye_) || !finite(min) || !finite(max)) return false;
    const Vec3 e = *eye_;
    const float dx = std::max({min.x - e.x, 0.0f, e.x - max.x}), dz = std::max({min.z - e.z, 0.0f, e.z - max.z});
    const float nearest = std::hypot(dx, dz);
    if (nearest <= steps_.front().distance) return false;
    const float farthest = std::hypot(std::max(std::fabs(min.x - e.x), std::fabs(max.x - e.x)),
                                      std::max(std::fabs(min.z - e.z), std::fabs(max.z - e.z)));
    // The steepest the box can rise from the eye: its top at its nearest, or below the eye at its farthest.
    const float rise = (max.y - e.y) / (max.y > e.y ? nearest : farthest);
    // The ground nearer than all of the box.
    const size_t i = size_t(std::lower_bound(steps_.begin(), steps_.end(), nearest,
                                             [](const Step &s, float d) { return s.distance < d; }) -
                            steps_.begin()) -
                     1;
    if (!(highest_[i] > rise + kMargin)) return false; // over the ground in every direction
    // The box's corners as seen from the eye, about the angle of its middle.
    const float centre = std::atan2((min.z + max.z) / 2 - e.z, (min.x + max.x) / 2 - e.x);
    float lo = 0, hi = 0;
    for (int k = 0; k < 4; ++k) {
        const float x = k & 1 ? max.x : min.x, z = k & 2 ? max.z : min.z;
        float a = std::atan2(z - e.z, x - e.x) - centre;
        if (a > kPi) a -= 2 * kPi;
        if (a < -kPi) a += 2 * kPi;
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    if (hi - lo >= kPi * 0.9f) return false;
    // Stretch k spans the rays from sample ray k to sample ray k + 1.
    const int64_t k0 = int64_t(std::floor((centre + lo) / kRayAngle));
    const int64_t k1 = int64_t(std::floor((centre + hi) / kRayAngle));
    const float *row = &rise_[i * kRays];
    bool seen = false;
    for (int64_t k = k0; k <= k1; ++k) {
        const size_t ray = size_t(((k % int64_t(kRays)) + int64_t(kRays)) % int64_t(kRays));
        // What lies over the stretches outside the frame does not show: only the rest must be hidden.
        if (othersUnseen_ && (ray + kRays - first_) % kRays >= count_) continue;
        seen = true;
        if (!(row[ray] > rise + kMargin)) return false;
    }
    return seen;
}

} // namespace vw::renderer
