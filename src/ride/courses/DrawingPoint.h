#pragma once

namespace tarvik {

// A point of a course drawing, in drawing units with y growing downwards.
struct DrawingPoint {
    double x = 0;
    double y = 0;

    bool operator==(const DrawingPoint&) const = default;
};

// A rectangle of a course drawing: its origin (top left) and size.
struct DrawingRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    bool operator==(const DrawingRect&) const = default;
};

} // namespace tarvik
