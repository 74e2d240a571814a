#include "render/SkyCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "render/Horizon.h"

namespace vw::renderer {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRayAngle = 2 * kPi / double(Horizon::kRays);
// A cell must climb this much less steeply than the ground (two metres at a kilometre) to count
// as hidden.
constexpr double kMargin = 2e-3;

struct Dir {
    double x, y, z;
};

// The line of sight through a point of the frame, as c + x·ex + y·ey: the view-projection's inverse
// at the far plane of a reversed infinite projection gives directions (w = 0), linear in the point.
struct Sight {
    Dir c, ex, ey;
    Dir at(double x, double y) const { return {c.x + x * ex.x + y * ey.x, c.y + x * ex.y + y * ey.y, c.z + x * ex.z + y * ey.z}; }
};

Dir column(const Mat4 &m, int col) { return {m.at(0, col), m.at(1, col), m.at(2, col)}; }

Sight sightOf(const Mat4 &inv) {
    Sight s {column(inv, 3), column(inv, 0), column(inv, 1)};
    // Forward is from the near plane's centre to a farther point on the same line.
    const Vec4 nearP = inv * Vec4 {0, 0, 1, 1}, midP = inv * Vec4 {0, 0, 0.5f, 1};
    const Dir f {midP.x / midP.w - nearP.x / nearP.w, midP.y / midP.w - nearP.y / nearP.w, midP.z / midP.w - nearP.z / nearP.w};
    if (s.c.x * f.x + s.c.y * f.y + s.c.z * f.z < 0) {
        for (Dir *d : {&s.c, &s.ex, &s.ey}) *d = {-d->x, -d->y, -d->z};
    }
    return s;
}

// Distance from the origin to the segment a–b of the ground plane.
double segmentDistance(double ax, double az, double bx, double bz) {
    const double dx = bx - ax, dz = bz - az, ll = dx * dx + dz * dz;
    const double t = ll > 0 ? std::clamp(-(ax * dx + az * dz) / ll, 0.0, 1.0) : 0.0;
    return std::hypot(ax + t * dx, az + t * dz);
}

// The stretches of the horizon from k0 to k1 that the lines of sight through the rectangle of the
// frame with corners d cross, and their least and greatest horizontal reach; false where they
// look straight up or down, or about too wide an angle.
struct Crossed {
    int64_t k0, k1;
    double nearest, widest;
};
std::optional<Crossed> crossed(const std::array<Dir, 4> &d) {
    // The lines of sight seen from above fill the quad of its corners' (the directions are linear
    // in the point): the nearest it comes to straight up or down is its distance from the origin.
    bool left = true, right = true;
    double nearest = 1e300, widest = 0;
    for (int i = 0; i < 4; ++i) {
        const Dir &a = d[i], &b = d[(i + 1) % 4];
        const double side = a.x * (b.z - a.z) - a.z * (b.x - a.x); // origin left of a→b when > 0
        left = left && side > 0;
        right = right && side < 0;
        nearest = std::min(nearest, segmentDistance(a.x, a.z, b.x, b.z));
        widest = std::max(widest, std::hypot(a.x, a.z));
    }
    if (left || right || !(nearest > 1e-6 * widest)) return std::nullopt; // it looks straight up or down
    // About the direction of its middle.
    const double centre = std::atan2((d[0].z + d[1].z + d[2].z + d[3].z) / 4, (d[0].x + d[1].x + d[2].x + d[3].x) / 4);
    double lo = 0, hi = 0;
    for (const Dir &q : d) {
        double a = std::atan2(q.z, q.x) - centre;
        if (a > kPi) a -= 2 * kPi;
        if (a < -kPi) a += 2 * kPi;
        lo = std::min(lo, a), hi = std::max(hi, a);
    }
    if (hi - lo >= kPi * 0.9) return std::nullopt;
    return Crossed {int64_t(std::floor((centre + lo) / kRayAngle)), int64_t(std::floor((centre + hi) / kRayAngle)), nearest, widest};
}

bool hiddenBy(const Sight &sight, const Horizon &horizon, SkyCells::Land land, double x0, double y0, double x1, double y1) {
    const std::array<Dir, 4> d = {sight.at(x0, y0), sight.at(x1, y0), sight.at(x1, y1), sight.at(x0, y1)};
    const std::optional<Crossed> across = crossed(d);
    if (!across) return false;
    const int64_t k0 = across->k0, k1 = across->k1;
    const double nearest = across->nearest, widest = across->widest;
    auto stretch = [](int64_t k) { return uint32_t(((k % int64_t(Horizon::kRays)) + Horizon::kRays) % Horizon::kRays); };
    double top = -1e300, bottom = 1e300;
    std::array<double, 4> outward; // each corner's horizontal reach
    for (int i = 0; i < 4; ++i) {
        top = std::max(top, d[i].y), bottom = std::min(bottom, d[i].y);
        outward[i] = std::hypot(d[i].x, d[i].z);
    }
    // Whether every line of sight of the cell climbs less steeply than `rise`.
    auto under = [&](double rise) {
        rise -= kMargin;
        if (rise <= 0) {
            // y − rise·|xz| is convex over the cell: below zero at its corners, below zero everywhere.
            for (int i = 0; i < 4; ++i)
                if (!(d[i].y < rise * outward[i])) return false;
            return true;
        }
        // Climbing ground: the highest corner against the least horizontal reach of the cell.
        return top < rise * nearest;
    };
    if (land == SkyCells::Land::Floating) {
        // Each stretch needs a reach that every line of sight of the cell comes down onto: above its
        // start (y − entry·|xz| at least its lowest corner's y less entry times the cell's least or
        // greatest reach) and under its rise.
        for (int64_t k = k0; k <= k1; ++k) {
            bool onto = false;
            for (const Horizon::Reach &r : horizon.reaches(stretch(k))) {
                const double entry = double(r.entry) + kMargin;
                if (bottom - entry * (entry < 0 ? nearest : widest) > 0 && under(double(r.rise))) {
                    onto = true;
                    break;
                }
            }
            if (!onto) return false;
        }
        return true;
    }
    double rise = 1e300;
    for (int64_t k = k0; k <= k1; ++k) rise = std::min(rise, double(horizon.steepest(stretch(k))));
    if (!std::isfinite(rise)) return false; // no ground that way
    return under(rise);
}

} // namespace

SkyCells::Stretches SkyCells::stretches(const Mat4 &invViewProj) {
    const Sight sight = sightOf(invViewProj);
    const std::optional<Crossed> across = crossed({sight.at(-1, -1), sight.at(1, -1), sight.at(1, 1), sight.at(-1, 1)});
    if (!across) return {0, Horizon::kRays};
    // A stretch to spare at each side for the rounding of the cells' own angles.
    const int64_t first = across->k0 - 1, count = across->k1 - across->k0 + 3;
    if (count >= int64_t(Horizon::kRays)) return {0, Horizon::kRays};
    return {uint32_t(((first % int64_t(Horizon::kRays)) + Horizon::kRays) % Horizon::kRays), uint32_t(count)};
}

bool SkyCells::hidden(const Mat4 &invViewProj, const Horizon &horizon, Land land, float x0, float y0, float x1, float y1) {
    return hiddenBy(sightOf(invViewProj), horizon, land, x0, y0, x1, y1);
}

std::vector<SkyCells::Run> SkyCells::shown(const Mat4 &invViewProj, const Horizon *horizon, Land land) {
    if (!horizon) return {{0, kVertices}};
    const Sight sight = sightOf(invViewProj);
    std::vector<Run> runs;
    for (uint32_t row = 0; row < kRows; ++row)
        for (uint32_t col = 0; col < kColumns; ++col) {
            const double x0 = double(col) / kColumns * 2 - 1, x1 = double(col + 1) / kColumns * 2 - 1;
            const double y0 = double(row) / kRows * 2 - 1, y1 = double(row + 1) / kRows * 2 - 1;
            if (hiddenBy(sight, *horizon, land, x0, y0, x1, y1)) continue;
            const uint32_t first = 6 * (row * kColumns + col);
            if (!runs.empty() && runs.back().firstVertex + runs.back().vertexCount == first)
                runs.back().vertexCount += 6;
            else
                runs.push_back({first, 6});
        }
    return runs;
}

std::vector<SkyCells::Rect> SkyCells::rects(const std::vector<Run> &runs) {
    std::vector<Rect> out;
    // A row's span continues the rectangle that ended at the row below with the same columns.
    auto span = [&out](uint32_t row, uint32_t c0, uint32_t c1) {
        for (Rect &r : out)
            if (r.row1 == row && r.column0 == c0 && r.column1 == c1) {
                r.row1 = row + 1;
                return;
            }
        out.push_back({c0, row, c1, row + 1});
    };
    for (const Run &run : runs) {
        const uint32_t end = (run.firstVertex + run.vertexCount) / 6;
        for (uint32_t cell = run.firstVertex / 6; cell < end;) {
            const uint32_t c0 = cell % kColumns, c1 = std::min(kColumns, c0 + (end - cell));
            span(cell / kColumns, c0, c1);
            cell += c1 - c0;
        }
    }
    return out;
}

} // namespace vw::renderer
