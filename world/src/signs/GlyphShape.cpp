/*
 * Turns pen strokes and dots into counter-clockwise triangles over one growing point list. stroke
 * cleans a centre line and cuts it at sharp corners, run widens each piece into a strip of quads,
 * and dot fills a disc, also used to cover the cuts. Both build on add, whose returned indices go
 * to triangle. arc and operator+ prepare centre lines for stroke.
 */
#include "signs/GlyphShape.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::glyphs {
namespace {

Point2 sub(Point2 a, Point2 b) { return {a.x - b.x, a.y - b.y}; }
// A zero vector yields +x rather than a division by zero.
Point2 unit(Point2 a) {
    const float l = std::hypot(a.x, a.y);
    return l > 0 ? Point2 {a.x / l, a.y / l} : Point2 {1, 0};
}
// The left normal of a direction.
Point2 left(Point2 d) { return {-d.y, d.x}; }

} // namespace

// The index has 16 bits, so it identifies the point only while the shape holds at most 65,536 of
// them.
uint16_t GlyphShape::add(Point2 p) {
    points_.push_back(p);
    return uint16_t(points_.size() - 1);
}

// Callers may pass corners in either order: (0,0), (0,1), (1,0) gives -1, so the last two are
// swapped. Slivers with next to no area are dropped, though their points stay in the list.
void GlyphShape::triangle(uint16_t a, uint16_t b, uint16_t c) {
    const Point2 pa = points_[a], pb = points_[b], pc = points_[c];
    const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
    if (std::fabs(area) < 1e-9f) return;
    if (area < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
}

void GlyphShape::dot(float cx, float cy, float radius, int segments) {
    const uint16_t c = add({cx, cy});
    const uint16_t first = uint16_t(points_.size());
    for (int i = 0; i < segments; ++i) {
        const float a = 6.2831853f * float(i) / float(segments);
        add({cx + radius * std::cos(a), cy + radius * std::sin(a)});
    }
    // The modulo joins the last rim point to the first and closes the fan.
    for (int i = 0; i < segments; ++i) triangle(c, uint16_t(first + i), uint16_t(first + (i + 1) % segments));
}

// The strip of points first..last (indices into p, wrapping when closed): mitred inside, flat at
// the ends of an open run.
void GlyphShape::run(const std::vector<Point2> &p, size_t first, size_t last, bool closed, bool levelFirst,
                     bool levelLast) {
    const size_t n = p.size();
    const size_t count = closed ? n : last - first + 1;
    std::vector<uint16_t> l, r;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (first + k) % n;
        const bool hasPrev = closed || k > 0, hasNext = closed || k + 1 < count;
        const Point2 dIn = hasPrev ? unit(sub(p[i], p[(i + n - 1) % n])) : Point2 {};
        const Point2 dOut = hasNext ? unit(sub(p[(i + 1) % n], p[i])) : Point2 {};
        Point2 off;
        if (hasPrev && hasNext) {
            const Point2 n0 = left(dIn), n1 = left(dOut);
            const Point2 m = unit({n0.x + n1.x, n0.y + n1.y});
            // c is the cosine of half the turn, and dividing by it keeps the edges half_ away from
            // the centre line. A right angle gives 0.707 and an offset of 1.41 times half_. The
            // floor of 0.5 limits the offset to twice half_, reached at a turn of 120 degrees.
            const float c = std::max(m.x * n0.x + m.y * n0.y, 0.5f);
            off = {m.x * half_ / c, m.y * half_ / c};
        } else {
            const Point2 d = hasPrev ? dIn : dOut;
            const Point2 nn = left(d);
            off = {nn.x * half_, nn.y * half_};
            // A steep stroke's own end is cut level, so that it sits on its line (baseline,
            // cap height) instead of poking through it at one corner.
            if ((hasPrev ? levelLast : levelFirst) && std::fabs(d.y) > 0.5f) {
                // Slides both corners along the stroke until they are at the height of p[i]. For
                // direction (0.6, 0.8) and half_ 0.05, off is (-0.04, 0.03), t is 0.0375 and the
                // corners lie 0.0625 to either side.
                const float t = off.y / d.y;
                l.push_back(add({p[i].x + off.x - d.x * t, p[i].y}));
                r.push_back(add({p[i].x - off.x + d.x * t, p[i].y}));
                continue;
            }
        }
        l.push_back(add({p[i].x + off.x, p[i].y + off.y}));
        r.push_back(add({p[i].x - off.x, p[i].y - off.y}));
    }
    // A closed strip has one more quad, from the last pair back to the first.
    const size_t quads = closed ? count : count - 1;
    for (size_t k = 0; k < quads; ++k) {
        const size_t j = (k + 1) % count;
        triangle(l[k], r[k], r[j]);
        triangle(l[k], r[j], l[j]);
    }
}

void GlyphShape::stroke(const std::vector<Point2> &centre, bool closed) {
    // Drop repeated points: they have no direction.
    std::vector<Point2> p;
    for (const Point2 &q : centre)
        if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-4f) p.push_back(q);
    // A closed line may repeat its first point at the end; left in, it would make a segment
    // without length.
    if (closed && p.size() > 2 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= 1e-4f) p.pop_back();
    if (p.size() < 2) return;
    if (closed) return run(p, 0, p.size() - 1, true, false, false);
    // Corners sharper than 120 degrees of turn break the strip and get a round joint instead
    // of a long mitre spike.
    size_t start = 0;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
        const Point2 a = unit(sub(p[i], p[i - 1])), b = unit(sub(p[i + 1], p[i]));
        if (a.x * b.x + a.y * b.y < -0.5f) {
            // Both pieces include point i and end flat there, and the disc fills the wedge between
            // them. Only the stroke's own ends are cut level, hence start == 0.
            run(p, start, i, false, start == 0, false);
            dot(p[i].x, p[i].y, half_, 10);
            start = i;
        }
    }
    run(p, start, p.size() - 1, false, start == 0, true);
}

std::vector<Point2> arc(float cx, float cy, float rx, float ry, float a0, float a1) {
    // A quarter circle gives ceil(90 / 12) = 8 steps of 11.25 degrees and so 9 points.
    const int n = std::max(2, int(std::ceil(std::fabs(a1 - a0) / 12.0f)));
    std::vector<Point2> out;
    for (int i = 0; i <= n; ++i) {
        const float a = (a0 + (a1 - a0) * float(i) / float(n)) * 0.017453292f;
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return out;
}

// Where two arcs meet, the shared point appears twice; stroke drops the repeat.
std::vector<Point2> operator+(std::vector<Point2> a, const std::vector<Point2> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace vw::terrain::glyphs
