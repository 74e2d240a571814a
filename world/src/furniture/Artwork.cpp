#include "furniture/Artwork.h"

#include <algorithm>
#include <cmath>

namespace vw::terrain::artwork {
namespace {

using Point = std::array<float, 2>;
using Polygon = std::vector<Point>;
constexpr float kPi = 3.14159265358979f;

// A convex outline, counter-clockwise: fanned from its first point it gives n - 2 triangles.
Polygon disc(float cx, float cy, float rx, float ry, int n) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * float(i) / float(n);
        p.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
    }
    return p;
}

// A stroke with round ends from a to b, 2k points.
Polygon stroke(Point a, Point b, float r, int k) {
    const float heading = std::atan2(b[1] - a[1], b[0] - a[0]);
    Polygon p;
    for (int i = 0; i < k; ++i) {
        const float t = heading - kPi / 2 + kPi * float(i) / float(k - 1);
        p.push_back({b[0] + r * std::cos(t), b[1] + r * std::sin(t)});
    }
    for (int i = 0; i < k; ++i) {
        const float t = heading + kPi / 2 + kPi * float(i) / float(k - 1);
        p.push_back({a[0] + r * std::cos(t), a[1] + r * std::sin(t)});
    }
    return p;
}

// A slanted block with rounded corners (a sheared superellipse), n points: one letter of the word.
Polygon block(float cx, float cy, float halfWidth, float halfHeight, float slant, int n) {
    Polygon p;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * kPi * float(i) / float(n);
        const float c = std::cos(t), s = std::sin(t);
        const float x = halfWidth * std::copysign(std::sqrt(std::fabs(c)), c);
        const float y = halfHeight * std::copysign(std::sqrt(std::fabs(s)), s);
        p.push_back({cx + x + slant * y, cy + y});
    }
    return p;
}

// Fans the polygons into one shape and fits its outline exactly into [x0, x1] × [y0, y1].
Shape fitted(const std::vector<Polygon> &polygons, float x0, float x1, float y0, float y1, bool firstColor) {
    Shape s;
    s.firstColor = firstColor;
    for (const Polygon &poly : polygons) {
        const auto base = uint16_t(s.points.size());
        s.points.insert(s.points.end(), poly.begin(), poly.end());
        for (size_t i = 1; i + 1 < poly.size(); ++i) s.triangles.push_back({base, uint16_t(base + i), uint16_t(base + i + 1)});
    }
    float lx = 1e30f, hx = -1e30f, ly = 1e30f, hy = -1e30f;
    for (const Point &p : s.points) {
        lx = std::min(lx, p[0]), hx = std::max(hx, p[0]);
        ly = std::min(ly, p[1]), hy = std::max(hy, p[1]);
    }
    for (Point &p : s.points) {
        p[0] = std::clamp(x0 + (p[0] - lx) / (hx - lx) * (x1 - x0), x0, x1);
        p[1] = std::clamp(y0 + (p[1] - ly) / (hy - ly) * (y1 - y0), y0, y1);
    }
    return s;
}

// The emblem: a peak of two strokes under a sun (33 + 32 + 32 points).
std::vector<Polygon> emblem() {
    return {disc(0.72f, 0.78f, 0.17f, 0.17f, 33), stroke({0.1f, 0.12f}, {0.42f, 0.72f}, 0.09f, 16),
            stroke({0.42f, 0.72f}, {0.78f, 0.12f}, 0.09f, 16)};
}

// The word: six slanted letters of 77 points, the last of 78 (463 points).
std::vector<Polygon> word() {
    static constexpr float kWidths[6] = {0.26f, 0.22f, 0.3f, 0.2f, 0.26f, 0.24f};
    std::vector<Polygon> letters;
    float x = 0;
    for (int i = 0; i < 6; ++i) {
        letters.push_back(block(x + kWidths[i], 0.5f, kWidths[i], 0.5f, 0.18f, i == 5 ? 78 : 77));
        x += 2 * kWidths[i] + 0.12f;
    }
    return letters;
}

} // namespace

const Artwork &smallMark() {
    static const Artwork mark {0.8028f, {fitted(emblem(), 0, 0.8028f, 0, 1, false)}};
    return mark;
}

const Artwork &wideMark() {
    static const Artwork mark {4.6498f,
                               {fitted(emblem(), 0, 0.7447f, 0.0724f, 1.0f, false),
                                fitted(word(), 1.2442f, 4.5187f, 0, 0.9457f, true),
                                fitted({disc(0, 0, 1, 1, 20)}, 4.4521f, 4.6498f, 0.1848f, 0.3869f, false)}};
    return mark;
}

} // namespace vw::terrain::artwork
