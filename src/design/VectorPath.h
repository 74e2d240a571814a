#pragma once

#include <array>
#include <vector>

namespace tarvik {

struct PathPoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const PathPoint&, const PathPoint&) = default;
};

// One drawing step. `points` holds, in order, the controls and then the end point: one point
// for move and line, two for a quadratic curve, three for a cubic curve, none for close.
struct PathElement {
    enum class Kind { move,
                      line,
                      quad,
                      cubic,
                      close };

    Kind kind = Kind::move;
    std::array<PathPoint, 3> points {};

    PathPoint end() const;

    friend bool operator==(const PathElement&, const PathElement&) = default;
};

// A vector path as a list of drawing steps, in whatever units its maker uses.
class VectorPath {
public:
    void moveTo(PathPoint point);
    void lineTo(PathPoint point);
    void quadTo(PathPoint control, PathPoint point);
    void cubicTo(PathPoint control1, PathPoint control2, PathPoint point);
    void close();

    // An ellipse inscribed in the rectangle, as four cubic quarters starting at the right.
    void addEllipse(double x, double y, double width, double height);
    // A rectangle whose corners are quarter ellipses of cornerWidth × cornerHeight, each held to
    // half the side it sits on; no corner size gives a plain rectangle.
    void addRoundedRect(double x, double y, double width, double height, double cornerWidth, double cornerHeight);
    void append(const VectorPath& other);

    const std::vector<PathElement>& elements() const { return steps; }
    bool empty() const { return steps.empty(); }

    friend bool operator==(const VectorPath&, const VectorPath&) = default;

private:
    std::vector<PathElement> steps;
};

} // namespace tarvik
