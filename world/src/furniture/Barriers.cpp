/*
 * Builds crowd barriers along a route as plain triangle vertices grouped into chunks. Control
 * starts in barrier, which takes its windows from stretches, samples each one every half metre,
 * shifts the samples to one side and walks them until 2.5 m have passed. Such a span goes to unit,
 * which appends a frame through tube, a banner's two faces through panel and its artwork through
 * print. They all append to one vertex list, so a chunk is a contiguous range of it, closed before
 * the other side begins.
 */
#include "furniture/Barriers.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::barriers {
namespace {

constexpr Vec3 kUp {0, 1, 0};
// Seventeen tubes, two panels and the wide mark.
constexpr size_t kMostUnitVertices = 17 * 24 + 12 + (91 + 451 + 18) * 3;

struct Point {
    float mx = 0, mz = 0; // outward normal
    Vec3 p;
    float tx = 0, tz = 0; // the route's heading there
};

bool inRing(const std::vector<scenery::Ring> &rings, float x, float z) {
    for (const scenery::Ring &r : rings)
        if (std::hypot(x - r.centre[0], z - r.centre[1]) < r.radius + 0.5f) return true;
    return false;
}

// A run of units: their prints and panels are wound towards the side they face, and laid out once.
void closeChunk(const std::vector<mesh::Vertex> &vertices, size_t &start, std::vector<mesh::Chunk> &chunks) {
    if (vertices.size() > start) {
        chunks.push_back(mesh::chunkOf(vertices, start, vertices.size()));
        chunks.back().oneWay = 1;
    }
    start = vertices.size();
}

// One unit from barrier point a to b, the banner by the unit's parity.
void unit(std::vector<mesh::Vertex> &out, const Point &a, const Point &b, bool odd, Vec3 metal, const grid::Grid &grid) {
    const float qx = (a.p.x + b.p.x) / 2, qz = (a.p.z + b.p.z) / 2;
    const surface::Sample ground = surface::surfaceAt(grid, qx, qz);
    const float shadow = ground.found ? 1 - ground.light : 0;

    const Vec3 d = normalizeOr(b.p - a.p, {1, 0, 0});
    const Vec3 e = a.p == b.p ? Vec3 {0.06f, 0, 0} : d * 0.06f;
    // The heading is flattened so that n stays level on a slope. The quarter turn may give either
    // side; the points' own normals decide which one leads away from the road.
    const Vec3 h = normalizeOr({b.p.x - a.p.x, 0, b.p.z - a.p.z}, {1, 0, 0});
    Vec3 n {-h.z, 0, h.x};
    const Vec3 outward = normalizeOr({a.mx + b.mx, 0, a.mz + b.mz}, {b.mx, 0, b.mz});
    if (dot(n, outward) < 0) n = -n;

    // Posts stand 0.06 m inside each end, so neighbouring units keep 0.12 m between theirs: one
    // ends at 2.94 m, the next begins at 3.06 m.
    const Vec3 A = a.p + e, B = b.p - e;
    const Vec4 steel {3, 0.45f, 0, 0};
    tube(out, A, A + kUp * 1.1f, 0.022f, metal, steel);
    tube(out, B, B + kUp * 1.1f, 0.022f, metal, steel);
    tube(out, A + kUp * 1.07f, B + kUp * 1.07f, 0.018f, metal, steel);
    tube(out, A + kUp * 0.1f, B + kUp * 0.1f, 0.015f, metal, steel);
    tube(out, A - n * 0.32f + kUp * 0.02f, A + n * 0.32f + kUp * 0.02f, 0.025f, metal, steel);
    tube(out, B - n * 0.32f + kUp * 0.02f, B + n * 0.32f + kUp * 0.02f, 0.025f, metal, steel);
    for (int j = 1; j <= 11; ++j) {
        const Vec3 c = A + (B - A) * (float(j) / 12) + n * 0.012f;
        tube(out, c + kUp * 0.1f, c + kUp * 1.07f, 0.006f, metal, steel);
    }

    static const Vec3 kLight = srgbToLinear(0xf4f2ea), kPurple = srgbToLinear(0x6a3fc0), kBack = srgbToLinear(0xd8d6d0),
                      kInk = srgbToLinear(0x1a1625);
    const Vec3 a2 = A + d * 0.08f - n * 0.03f, b2 = B - d * 0.08f - n * 0.03f;
    panel(out, a2, b2, kUp, 0.16f, 1.0f, -n, odd ? kPurple : kLight, 0, shadow);
    // The back shares the front's corners, so 4 mm outward keeps the two out of one plane.
    panel(out, a2, b2, kUp, 0.16f, 1.0f, n, kBack, 0.004f, shadow);

    // The print reads left to right for a rider on the road, facing the banner.
    const Vec3 u = normalizeOr({-n.z, 0, n.x}, {1, 0, 0});
    // On the left of the route a to b runs along u, on the right against it; the smaller
    // projection is the reader's left end.
    const float pa = dot(a2, u), pb = dot(b2, u);
    const float span = std::fabs(pa - pb);
    const Vec3 s = pa <= pb ? a2 : b2;
    const Vec3 k = s + u * (span / 2) + kUp * 0.58f - n * 0.006f;
    if (!odd) {
        const artwork::Artwork &mark = artwork::smallMark();
        for (float f : {-1.0f, 0.0f, 1.0f}) print(out, mark, k + u * (f * span / 3), 0.5208f, u, kUp, -n, kInk, kPurple, shadow);
    } else {
        const artwork::Artwork &mark = artwork::wideMark();
        // A straight 2.5 m unit has a span of 2.5 - 0.12 - 0.16 = 2.22, and 0.9 × 2.22 / 4.6498 =
        // 0.43 is cut to 0.42. Below a span of about 2.17 the width decides instead.
        print(out, mark, k, std::min(0.9f * span / mark.aspect, 0.42f), u, kUp, -n, kLight, kLight, shadow);
    }
}

} // namespace

Vec3 metalOf(Vec3 c) { return {0.434f + 0.3f * c.x, 0.448f + 0.3f * c.y, 0.462f + 0.3f * c.z}; }

std::vector<Stretch> stretches(const route::Route &route) {
    const float L = route.length;
    std::vector<Stretch> list {{route.isLoop ? -70.0f : 0.0f, std::min(L, 105.0f)}};
    for (const route::Span &climb : route.climbs) {
        float c0 = climb.end - 200, c1 = climb.end + 35;
        if (!route.isLoop) c0 = std::max(c0, 0.0f), c1 = std::min(c1, L);
        bool merged = false;
        for (Stretch &s : list) {
            // A loop's window may meet a stretch only one lap away. With L = 2000 and a top at
            // 1900, 1700 to 1935 misses -70 to 35, but k = -1 makes it -300 to -65, and the two
            // merge into -300 to 35.
            for (int k : route.isLoop ? std::vector<int> {-1, 0, 1} : std::vector<int> {0}) {
                const float a = c0 + float(k) * L, b = c1 + float(k) * L;
                if (a <= s.start + s.length && s.start <= b) {
                    const float start = std::min(s.start, a), end = std::max(s.start + s.length, b);
                    s = {start, end - start};
                    merged = true;
                    break;
                }
            }
            if (merged) break;
        }
        if (!merged) list.push_back({c0, c1 - c0});
    }
    return list;
}

void barrier(const route::Route &route, const std::vector<scenery::Ring> &rings, Vec3 metal, const grid::Grid &grid,
             std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    if (route.points.size() < 2) return;
    // Merged windows never reach past two laps and a window; anything longer is a broken route.
    auto samplesOf = [&](const Stretch &st) {
        const float len = std::min(st.length, 2 * std::max(route.length, 0.0f) + 500.0f);
        // Half-metre steps, so 105 m gives 210. A NaN length fails the first comparison and an
        // infinite start the last, and both yield zero steps instead of converting a meaningless
        // float to size_t.
        return len > 0 && std::isfinite(len) && std::isfinite(st.start) ? size_t(std::floor(2 * len)) : size_t(0);
    };
    const std::vector<Stretch> list = stretches(route);
    // Room for a unit every five samples on both sides, each at most a purple one: the list
    // grows once rather than copying its millions of vertices as it doubles.
    size_t room = 0;
    for (const Stretch &st : list) room += 2 * (samplesOf(st) / 5 + 1) * kMostUnitVertices;
    vertices.reserve(vertices.size() + room);
    std::vector<Point> points;
    for (const Stretch &st : list) {
        const size_t n = samplesOf(st);
        for (float side : {-1.0f, 1.0f}) {
            points.clear();
            for (size_t i = 0; i <= n; ++i) {
                const route::Sample s = route.sample(st.start + float(i) * 0.5f);
                Point q;
                q.mx = side * -s.dz, q.mz = side * s.dx;
                q.p = {s.position.x + 3.5f * q.mx, s.position.y + 0.25f, s.position.z + 3.5f * q.mz};
                q.tx = s.dx, q.tz = s.dz;
                points.push_back(q);
            }
            size_t chunkStart = vertices.size();
            // Counted per side and kept across gaps, so both sides open with a light banner and
            // the colours still alternate after a roundabout.
            uint32_t units = 0;
            bool run = false;
            size_t anchor = 0;
            float along = 0;
            for (size_t i = 1; i < points.size(); ++i) {
                const Point &prev = points[i - 1], &cur = points[i];
                // A step against the route's heading means the shifted line folds back, as inside
                // a bend tighter than 3.5 m. Breaking the run drops the anchor, so no unit reaches
                // across the fold or a ring.
                if ((cur.p.x - prev.p.x) * cur.tx + (cur.p.z - prev.p.z) * cur.tz <= 0 || inRing(rings, cur.p.x, cur.p.z)) {
                    run = false;
                    continue;
                }
                // The first good point only sets the anchor, because the step leading to it may
                // come from a rejected point. A side therefore starts at sample 1, not 0.
                if (!run) {
                    run = true, anchor = i, along = 0;
                    continue;
                }
                along += std::hypot(cur.p.x - prev.p.x, cur.p.z - prev.p.z);
                // Whatever is left under 2.5 m when a run ends gets no unit: on a straight 59 m
                // stretch, samples 1 to 118 hold 117 steps, hence 23 units and two steps over.
                if (along < 2.5f) continue;
                const Point &a = points[anchor];
                // Both ends can clear a ring while the middle cuts into it. Such a unit is skipped
                // without being counted, but the anchor still moves on.
                if (!inRing(rings, (a.p.x + cur.p.x) / 2, (a.p.z + cur.p.z) / 2)) {
                    unit(vertices, a, cur, units % 2 == 1, metal, grid);
                    if (++units % 40 == 0) closeChunk(vertices, chunkStart, chunks);
                }
                anchor = i, along = 0;
            }
            closeChunk(vertices, chunkStart, chunks);
        }
    }
}

void tube(std::vector<mesh::Vertex> &out, Vec3 from, Vec3 to, float radius, Vec3 color, Vec4 extra, int sides) {
    const Vec3 d = normalizeOr(to - from, kUp);
    // The cross product with the y axis shrinks to nothing as the tube nears vertical, so posts
    // and bars take the x axis instead.
    const Vec3 s1 = normalizeOr(std::fabs(d.y) < 0.9f ? cross(d, kUp) : cross(d, {1, 0, 0}), {1, 0, 0});
    const Vec3 s2 = normalizeOr(cross(d, s1), {0, 0, 1});
    // Exact quarter turns for the square tube.
    static constexpr float kSquare[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    std::vector<Vec3> corners;
    for (int i = 0; i < sides; ++i) {
        const float t = 6.28318531f * float(i) / float(sides);
        const float c = sides == 4 ? kSquare[i][0] : std::cos(t), s = sides == 4 ? kSquare[i][1] : std::sin(t);
        corners.push_back((s1 * c + s2 * s) * radius);
    }
    for (int i = 0; i < sides; ++i) {
        // Each face joins the previous corner to this one, the first wrapping round to the last.
        // That order winds the faces outward, and four sides of six vertices make the 24 that
        // kMostUnitVertices counts on.
        const Vec3 p = corners[size_t((i + sides - 1) % sides)], c = corners[size_t(i)];
        const Vec3 n = normalizeOr(p + c, kUp);
        auto put = [&](Vec3 v) { out.push_back({v, n, color, extra}); };
        put(from + p), put(from + c), put(to + c);
        put(from + p), put(to + c), put(to + p);
    }
}

void panel(std::vector<mesh::Vertex> &out, Vec3 a, Vec3 b, Vec3 up, float lower, float upper, Vec3 normal, Vec3 color,
           float offset, float shadow) {
    const Vec3 m = normal * offset;
    const Vec3 q0 = a + up * lower + m, q1 = b + up * lower + m, q2 = b + up * upper + m, q3 = a + up * upper + m;
    // Wound towards `normal` (away from a point behind it): only that side is drawn.
    mesh::pushQuad(out, q0, q1, q2, q3, q0 - normal, color, Vec4 {0, shadow, 0.05f, 0});
}

void print(std::vector<mesh::Vertex> &out, const artwork::Artwork &art, Vec3 centre, float height, Vec3 across, Vec3 up,
           Vec3 normal, Vec3 first, Vec3 second, float shadow) {
    const Vec4 extra {0, shadow, 0, 0};
    for (const artwork::Shape &shape : art.shapes) {
        const Vec3 color = shape.firstColor ? first : second;
        for (const auto &t : shape.triangles)
            for (uint16_t k : t) {
                const auto &p = shape.points[k];
                // Moves the artwork's box, 0 to aspect by 0 to 1, so that its middle lands on
                // centre: at height 0.42 the wide mark's corner (0, 0) goes 0.976 back along
                // across and 0.21 down. The triangles face normal only if across × up points along
                // it, as unit arranges.
                const Vec3 v = centre + across * (p[0] * height - art.aspect * height / 2) + up * (p[1] * height - height / 2);
                out.push_back({v, normal, color, extra});
            }
    }
}

} // namespace vw::terrain::barriers
