#pragma once
// One letter's filled shape as it is designed: pen strokes along centre lines (straight runs
// and sampled curves) and round dots, turned into triangles over a shared point list. Strokes
// have flat ends; smooth bends are mitred, sharp corners get a round joint.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vw::terrain::glyphs {

struct Point2 {
    float x = 0, y = 0;
};

class GlyphShape {
public:
    // The pen's width in glyph units for the strokes added after it.
    void pen(float width) { half_ = 0.5f * width; }
    void stroke(const std::vector<Point2> &centre, bool closed = false);
    void line(float x0, float y0, float x1, float y1) { stroke({{x0, y0}, {x1, y1}}); }
    // A filled disc.
    void dot(float cx, float cy, float radius, int segments = 12);

    const std::vector<Point2> &points() const { return points_; }
    // Counter-clockwise in glyph space (y up).
    const std::vector<uint16_t> &triangles() const { return triangles_; }

private:
    uint16_t add(Point2 p);
    void triangle(uint16_t a, uint16_t b, uint16_t c);
    void run(const std::vector<Point2> &p, size_t first, size_t last, bool closed, bool levelFirst, bool levelLast);

    float half_ = 0.05f;
    std::vector<Point2> points_;
    std::vector<uint16_t> triangles_;
};

// Points on the ellipse about (cx, cy) from angle a0 to a1 (degrees, counter-clockwise from +x;
// a1 < a0 runs clockwise), both ends included, about one point every 12 degrees.
std::vector<Point2> arc(float cx, float cy, float rx, float ry, float a0, float a1);
// The points of `a` followed by those of `b`.
std::vector<Point2> operator+(std::vector<Point2> a, const std::vector<Point2> &b);

} // namespace vw::terrain::glyphs
