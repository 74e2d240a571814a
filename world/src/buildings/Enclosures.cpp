/*
 * Turns one enclosure into triangles and shadow uprights. emit moves its points to world
 * coordinates, gives up unless one of them is near a road, and cuts each edge into clear pieces
 * with clearRuns, which asks clearAt at every sample. Each piece then goes to the wall, hedge or
 * fence builder by the enclosure's kind, with the fence style drawn once from the first point. The
 * functions keep no state between calls, so equal inputs give equal results.
 */
#include "buildings/Enclosures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "buildings/HouseDetail.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/RoadLines.h"
#include "terrain/base/SurfaceSample.h"
#include "trees/TreeLight.h"
#include "trees/Twigs.h"

namespace vw::terrain::enclosures {
namespace {

using scenery::Point;

constexpr float kFloatMax = std::numeric_limits<float>::max();
// A hedge's leaf masses light each other in pairs, so a very long piece is drawn as hedges of at
// most this length: the light of a mass only ever meets its near neighbours.
constexpr float kHedgeStretch = 100.0f;

Point lerp2(Point a, Point b, float t) { return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t}; }

float segmentDistance(Point p, Point a, Point b) {
    const float ex = b[0] - a[0], ez = b[1] - a[1];
    // The projection is clamped to the segment, so beyond an end the distance is to that end. The
    // 1e-12 floor covers a segment of no length: t becomes 0 and the result is the distance to a.
    const float t = std::clamp(((p[0] - a[0]) * ex + (p[1] - a[1]) * ez) / std::max(ex * ex + ez * ez, 1e-12f), 0.0f, 1.0f);
    return std::hypot(p[0] - a[0] - ex * t, p[1] - a[1] - ez * t);
}

// Even-odd rule over every edge, the last point joined to the first.
bool inside(Point p, const scenery::Points &ring) {
    bool in = false;
    for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Point a = ring[i], b = ring[j];
        // The first test passes just for edges whose ends lie on different sides of p's z, so the
        // division never meets a horizontal edge. An empty ring skips the loop and counts as
        // outside.
        if ((a[1] > p[1]) != (b[1] > p[1]) && p[0] < (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]) + a[0]) in = !in;
    }
    return in;
}

// Road distance of a ground point: the nearest road line within 24 m, else the ground's own.
float roadDistance(const grid::Grid &grid, Point p, const surface::Sample &s) {
    if (const auto hit = grid.roadLines.nearestOf(p[0], p[1], true)) return hit->distance;
    // With no line found, the ground's own distance is raised to at least 24: a stored 10 counts
    // as 24, which is still within both road reaches.
    return std::max(s.routeDistance, 24.0f);
}

// A face of two triangles over c0..c3 that looks away from `away`.
void face(std::vector<mesh::Vertex> &out, Point p0, float y0, Point p1, float y1, Point p2, float y2, Point p3, float y3,
          Vec3 away, Vec3 color, Vec4 extra) {
    mesh::pushQuad(out, {p0[0], y0, p0[1]}, {p1[0], y1, p1[1]}, {p2[0], y2, p2[1]}, {p3[0], y3, p3[1]}, away, color, extra);
}

// One piece as the builders see it: ends a and b, midpoint m, unit direction (dx, dz) in plan and
// its length. emit sets base to the lower of the two end heights, so the mesh stays level and
// sinks into rising ground instead of floating over the low end.
struct Frame {
    Point a, b, m;
    float dx, dz, length, base, height;
};

void meshFence(std::vector<mesh::Vertex> &out, const Frame &f, float shade) {
    const Vec3 post {0.16f, 0.22f, 0.18f}, wire {0.128f, 0.176f, 0.144f};
    const Vec4 e0 {0, shade, 0.2f, 1};
    const float L = f.length, H = f.height;
    // The number of spans, each at most 2.5 m; the loop runs to c inclusive, so both ends get a
    // post. A length of 2.6 gives two spans and three posts.
    const int c = std::max(int(std::ceil(L / 2.5f)), 1);
    for (int i = 0; i <= c; ++i) {
        const Point p = lerp2(f.a, f.b, float(i) / float(c));
        house_detail::block(out, post, e0, p[0], p[1], f.dx, f.dz, 0.025f, 0.025f, f.base - 0.1f, f.base + H);
    }
    house_detail::block(out, post, e0, f.m[0], f.m[1], f.dx, f.dz, L / 2, 0.02f, f.base + H - 0.09f, f.base + H - 0.05f);
    const float y0 = f.base + 0.05f, y1 = f.base + H - 0.05f, G = y1 - y0;
    // A point one metre to the side of the fence's middle. The wire strips lie flat in the fence's
    // plane, so this point decides which side they all face.
    const Vec3 away {f.m[0] + f.dz, f.base + 0.5f, f.m[1] - f.dx};
    auto along = [&](float t, float side) { return Point {f.a[0] + f.dx * (t + side), f.a[1] + f.dz * (t + side)}; };
    for (int falling = 0; falling < 2; ++falling)
        for (float s = -G; s < L; s += 0.3f) {
            const float lo = std::max(-s, 0.0f), hi = std::min(L - s, G);
            // Drops stubs of 0.01 m or less, and every wire of a fence so low that G is not
            // positive.
            if (!(hi > lo + 0.01f)) continue;
            const float yl = falling ? y1 - lo : y0 + lo, yh = falling ? y1 - hi : y0 + hi;
            face(out, along(s + lo, -0.01f), yl, along(s + lo, 0.01f), yl, along(s + hi, 0.01f), yh, along(s + hi, -0.01f),
                 yh, away, wire, e0);
        }
}

void picketFence(std::vector<mesh::Vertex> &out, const Frame &f, float shade, const look::Look &look) {
    const Vec4 e0 {0, shade, 0.2f, 1}, e9 {9, shade, 0.13f, 1};
    const Vec3 plinth = look.color(look::Key::window_frame).lin() * 0.62f, timber = look.color(look::Key::timber).lin();
    const float L = f.length, base = f.base;
    house_detail::block(out, plinth, e0, f.m[0], f.m[1], f.dx, f.dz, L / 2, 0.1f, base - 0.12f, base + 0.25f);
    house_detail::block(out, timber, e9, f.m[0], f.m[1], f.dx, f.dz, L / 2, 0.03f, base + 0.45f, base + 0.53f);
    house_detail::block(out, timber, e9, f.m[0], f.m[1], f.dx, f.dz, L / 2, 0.03f, base + 0.85f, base + 0.93f);
    // Pickets are 0.08 m wide in cells of at most 0.14 m. Each stands in the middle of its cell,
    // so none sticks out past the ends.
    const int c = std::max(int(std::ceil(L / 0.14f)), 1);
    // Pickets start on the plinth at 0.25 and are at least 0.6 long: a height of 0.5 still reaches
    // 0.85, while 1.2 stays 1.2.
    const float top = base + 0.25f + std::max(f.height - 0.25f, 0.6f);
    for (int i = 0; i < c; ++i) {
        const Point p = lerp2(f.a, f.b, (float(i) + 0.5f) / float(c));
        const Point l {p[0] - 0.04f * f.dx, p[1] - 0.04f * f.dz}, r {p[0] + 0.04f * f.dx, p[1] + 0.04f * f.dz};
        face(out, l, base + 0.25f, r, base + 0.25f, r, top, l, top, {p[0] + f.dz, base + 0.6f, p[1] - f.dx}, timber, e9);
    }
}

void wall(std::vector<mesh::Vertex> &out, const Frame &f, float shade, const look::Look &look) {
    const Vec4 e0 {0, shade, 0.2f, 1};
    const float L = f.length, H = f.height;
    // The body runs 0.1 past both ends, so walls that meet at a corner overlap there. It stops
    // 0.06 below the top, where the wider coping takes over and brings the total to H.
    house_detail::block(out, look.color(look::Key::house_wall).lin() * 0.9f, e0, f.m[0], f.m[1], f.dx, f.dz, L / 2 + 0.1f,
                        0.12f, f.base - 0.15f, f.base + H - 0.06f);
    house_detail::block(out, look.color(look::Key::window_frame).lin() * (0.62f * 0.8f), e0, f.m[0], f.m[1], f.dx, f.dz,
                        L / 2 + 0.12f, 0.15f, f.base + H - 0.06f, f.base + H);
}

} // namespace

Obstacle Obstacle::of(scenery::Points points) {
    Obstacle o;
    // The box starts inverted, so the first point sets all four sides; an outline without points
    // keeps the inverted box. The points are moved away after this loop has read them.
    for (const Point &p : points)
        o.box = {std::min(o.box[0], p[0]), std::min(o.box[1], p[1]), std::max(o.box[2], p[0]), std::max(o.box[3], p[1])};
    o.points = std::move(points);
    return o;
}

float hedgeWidth(bool dense) { return dense ? 2.0f : 1.0f; }
float roadReach(bool dense) { return dense ? 30.0f : 90.0f; }

float randomOf(Point first, uint32_t seed) {
    // The clamp keeps the conversion to int32_t in range; 2147483520 is the largest float below
    // 2^31. Scaling by 3 and truncating gives first points within about a third of a metre the
    // same value.
    auto trunc32 = [](float v) { return uint32_t(int32_t(std::clamp(v, -2147483520.0f, 2147483520.0f))); };
    uint32_t h = (trunc32(3 * first[0]) * 0x8da6b343u) ^ (trunc32(3 * first[1]) * 0xd8163841u) ^
                 ((seed ^ 0x5e1cu) * 0xcb1ab31fu);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    // Both operands fit in 24 bits, so the quotient stays below 1 and a float holds the integer
    // exactly.
    return float((h & 0xffffffu) ^ (h >> 15)) / 16777216.0f;
}

std::vector<Piece> clearRuns(Point a, Point b, const std::function<bool(Point)> &clear) {
    const float length = std::hypot(b[0] - a[0], b[1] - a[1]);
    // An infinite or NaN length has no valid sample count, so the edge is dropped before the
    // conversion below.
    if (!std::isfinite(length)) return {};
    // Twice the length, rounded up, keeps samples at most 0.5 m apart: 5 m gives 10 steps and 11
    // samples. The minimum of 1 avoids dividing by zero on an edge of no length.
    const uint32_t m = std::max(uint32_t(std::ceil(2 * length)), 1u);
    std::vector<bool> free(size_t(m) + 1);
    bool all = true;
    for (uint32_t i = 0; i <= m; ++i) {
        const bool c = clear(lerp2(a, b, float(i) / float(m)));
        free[i] = c;
        all = all && c;
    }
    // Returns the given ends themselves, free of interpolation rounding.
    if (all) return {{a, b}};
    std::vector<Piece> pieces;
    for (uint32_t i = 0; i <= m;) {
        if (!free[i]) {
            ++i;
            continue;
        }
        const uint32_t j0 = i;
        while (i < m && free[i + 1]) ++i;
        const uint32_t j1 = i;
        // A run that reaches the last sample ends exactly at b. A run of one sample spans no
        // length and gives no piece, here or in the branch below.
        if (j1 == m) {
            if (j0 < m) pieces.push_back({lerp2(a, b, float(j0) / float(m)), b});
        } else if (j1 > j0) {
            pieces.push_back({lerp2(a, b, float(j0) / float(m)), lerp2(a, b, float(j1) / float(m))});
        }
        ++i;
    }
    return pieces;
}

bool clearAt(Point q, float e, const Inputs &in) {
    // The 3.8 is added to the caller's clearance: a wall with 0.6 stays 4.4 m from a road line, a
    // 1 m hedge with 1.5 stays 5.3 m.
    if (const auto hit = in.grid->roadLines.nearestOf(q[0], q[1], true); hit && hit->distance < e + 3.8f) return false;
    for (const Obstacle &o : in.obstacles) {
        // The box grown by e rejects far outlines cheaply. Skipping empty ones also keeps the
        // modulo below from dividing by zero.
        if (o.points.empty() || q[0] < o.box[0] - e || q[1] < o.box[1] - e || q[0] > o.box[2] + e || q[1] > o.box[3] + e)
            continue;
        // Needed besides the edge distances, since the middle of a large outline can be farther
        // than e from all its edges.
        if (inside(q, o.points)) return false;
        for (size_t i = 0; i < o.points.size(); ++i)
            if (segmentDistance(q, o.points[i], o.points[(i + 1) % o.points.size()]) < e) return false;
    }
    // The height range is unbounded, so the query does not limit furniture by height.
    return !(in.keepOut && in.keepOut->hits(q[0], q[1], e, -kFloatMax, kFloatMax));
}

void hedge(std::vector<mesh::Vertex> &out, Point a, Point b, float bottom, float top, float shade, float w) {
    const float length = std::hypot(b[0] - a[0], b[1] - a[1]);
    // Masses are spaced at most 0.9 widths along and 0.9 m up: 18 m by 1.8 m at width 1 gives 20
    // by 2.
    const uint32_t na = std::max(uint32_t(std::ceil(length / (0.9f * w))), 1u);
    const uint32_t nu = std::max(uint32_t(std::ceil((top - bottom) / 0.9f)), 1u);
    const float t = (top - bottom) / float(nu);
    std::vector<tree_light::Shade> masses;
    masses.reserve(size_t(na) * nu);
    for (uint32_t j = 0; j < nu; ++j)
        for (uint32_t k = 0; k < na; ++k) {
            const Point p = lerp2(a, b, (float(k) + 0.5f) / float(na));
            masses.push_back({{p[0], bottom + t * (float(j) + 0.5f), p[1]},
                              {1 / std::max(w / 2, 0.05f), 1 / std::max(0.55f * t, 0.05f), 2.0f},
                              1.0f,
                              std::max({w / 2, 0.55f * t, 0.5f})});
        }
    // Takes over the masses, so the loop below counts them through the light. The argument 1 -
    // shade turns emit's shade back into the ground's light.
    const tree_light::Light light =
        tree_light::Light::make(std::move(masses), {}, false, {0.30151135f, 0.90453398f, 0.30151135f}, 1 - shade);
    static constexpr uint32_t kLeaves[] = {6, 7};
    // The context points at kLeaves and light, so both must outlive the mass calls. Its seeds come
    // from the start point a, which makes the leaves repeatable.
    twigs::TwigContext context;
    context.palette = kLeaves;
    context.light = &light;
    auto cell = [](float v) { return int32_t(std::clamp(7 * v, -2147483520.0f, 2147483520.0f)); };
    context.seedX = cell(a[0]);
    context.seedZ = cell(a[1]);
    context.tint = {0.95f, 0.95f, 0.95f};
    context.centre = {(a[0] + b[0]) / 2, (bottom + top) / 2, (a[1] + b[1]) / 2};
    // Density falls with the square of the leaf size: width 1 gives size 0.6 and about 6.2, width
    // 2 gives 1.2 and about 1.5.
    const float size = 0.6f * w, density = 1 / (0.45f * size * size);
    for (uint32_t i = 0; i < light.ownCount(); ++i) twigs::mass(out, context, i, size, density);
}

Result emit(const scenery::Enclosure &enclosure, const Inputs &in) {
    Result out;
    if (enclosure.points.size() < 2 || !in.grid || !in.look) return out;
    std::vector<Point> p;
    p.reserve(enclosure.points.size());
    for (const Point &q : enclosure.points) p.push_back({q[0] + in.offset[0], q[1] + in.offset[1]});
    const float reach = roadReach(in.dense);
    bool nearRoad = false;
    for (const Point &q : p) {
        const surface::Sample s = surface::surfaceAt(*in.grid, q[0], q[1]);
        // One point is enough, and a point off the ground never counts.
        if (s.found && roadDistance(*in.grid, q, s) < reach) {
            nearRoad = true;
            break;
        }
    }
    if (!nearRoad) return out;

    const float r = randomOf(p[0], in.seed), w = hedgeWidth(in.dense), H = enclosure.height;
    const bool isWall = enclosure.kind == 1, isHedge = enclosure.kind >= 2;
    // A hedge needs half its width plus a metre; walls and fences share 0.6.
    const float clearance = isHedge ? w / 2 + 1.0f : 0.6f;
    const auto clear = [&](Point q) { return clearAt(q, clearance, in); };
    // Joins consecutive points and never the last to the first, so a closed plot must repeat its
    // first point.
    for (size_t k = 0; k + 1 < p.size(); ++k)
        for (const Piece &piece : clearRuns(p[k], p[k + 1], clear)) {
            const Point A = piece.from, B = piece.to;
            // Uprights are stored before the length and ground checks below, so a piece too short
            // to draw, or with an end off the ground, still casts its shadow.
            if (isWall) out.uprights.push_back({A, B, H, 0.15f, 0.92f});
            if (isHedge) out.uprights.push_back({A, B, H, w / 2, 0.8f});
            const float L = std::hypot(B[0] - A[0], B[1] - A[1]);
            // Also protects the division by L in the frame below.
            if (!(L >= 0.05f)) continue;
            const surface::Sample sa = surface::surfaceAt(*in.grid, A[0], A[1]);
            const surface::Sample sb = surface::surfaceAt(*in.grid, B[0], B[1]);
            if (!sa.found || !sb.found) continue;
            const Point M {(A[0] + B[0]) / 2, (A[1] + B[1]) / 2};
            const surface::Sample sm = surface::surfaceAt(*in.grid, M[0], M[1]);
            const float shade = sm.found ? 1 - sm.light : 0.0f;
            const Frame f {A, B, M, (B[0] - A[0]) / L, (B[1] - A[1]) / L, L, std::min(sa.y, sb.y), H};
            if (isHedge) {
                // A 250 m piece becomes three hedges of 83.3 m. The last one ends on B itself, so
                // rounding leaves no gap.
                const uint32_t parts = std::max(uint32_t(std::ceil(L / kHedgeStretch)), 1u);
                for (uint32_t i = 0; i < parts; ++i)
                    hedge(out.vertices, lerp2(A, B, float(i) / float(parts)),
                          i + 1 == parts ? B : lerp2(A, B, float(i + 1) / float(parts)), f.base, f.base + H, shade, w);
            } else if (isWall) {
                wall(out.vertices, f, shade, *in.look);
            } else if (r < 0.6f) {
                meshFence(out.vertices, f, shade);
            } else {
                picketFence(out.vertices, f, shade, *in.look);
            }
        }
    return out;
}

} // namespace vw::terrain::enclosures
