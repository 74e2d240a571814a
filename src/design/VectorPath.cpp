/*
 * Builds outlines as a flat list of steps: the basic calls each add one step at the end, and the
 * shape helpers are written in terms of those calls. A shape opens with its own move and ends with
 * a close, so several can share one path without being joined. With positive sizes both shapes run
 * the same way round, from the right or top edge towards larger y.
 */
#include "design/VectorPath.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {
// Control distance of a cubic quarter circle of radius 1.
constexpr double kappa = 0.5522847498307936;
} // namespace

// The end point follows the controls, so its index grows with their number. A close step stores no
// point and yields (0, 0), so check the kind before using the result.
PathPoint PathElement::end() const
{
    switch (kind) {
    case Kind::move:
    case Kind::line: return points[0];
    case Kind::quad: return points[1];
    case Kind::cubic: return points[2];
    case Kind::close: return {};
    }
    return {};
}

void VectorPath::moveTo(PathPoint point)
{
    steps.push_back({PathElement::Kind::move, {point, {}, {}}});
}

void VectorPath::lineTo(PathPoint point)
{
    steps.push_back({PathElement::Kind::line, {point, {}, {}}});
}

void VectorPath::quadTo(PathPoint control, PathPoint point)
{
    steps.push_back({PathElement::Kind::quad, {control, point, {}}});
}

void VectorPath::cubicTo(PathPoint control1, PathPoint control2, PathPoint point)
{
    steps.push_back({PathElement::Kind::cubic, {control1, control2, point}});
}

void VectorPath::close()
{
    steps.push_back({PathElement::Kind::close, {}});
}

void VectorPath::addEllipse(double x, double y, double width, double height)
{
    const double rx = width / 2, ry = height / 2;
    const double cx = x + rx, cy = y + ry;
    // Controls lie kappa radii from each quarter's ends, along the tangent. A 100 by 60 ellipse at
    // (0, 0) has kx about 27.61 and ky about 16.57, so its first quarter leaves (100, 30) towards
    // (100, 46.57).
    const double kx = rx * kappa, ky = ry * kappa;
    moveTo({cx + rx, cy});
    cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    close();
}

void VectorPath::addRoundedRect(double x, double y, double width, double height, double cornerWidth,
                                double cornerHeight)
{
    // The absolute value keeps the upper bound from going below 0, which std::clamp requires. A
    // corner width of 80 on a width of 100 becomes 50, leaving the top line with no length.
    const double rx = std::clamp(cornerWidth, 0.0, std::abs(width) / 2);
    const double ry = std::clamp(cornerHeight, 0.0, std::abs(height) / 2);
    const double right = x + width, bottom = y + height;
    // One zero radius is enough to drop the curves. The negated test also catches NaN.
    if (!(rx > 0) || !(ry > 0)) {
        moveTo({x, y});
        lineTo({right, y});
        lineTo({right, bottom});
        lineTo({x, bottom});
        close();
        return;
    }
    const double kx = rx * kappa, ky = ry * kappa;
    moveTo({x + rx, y});
    lineTo({right - rx, y});
    cubicTo({right - rx + kx, y}, {right, y + ry - ky}, {right, y + ry});
    lineTo({right, bottom - ry});
    cubicTo({right, bottom - ry + ky}, {right - rx + kx, bottom}, {right - rx, bottom});
    lineTo({x + rx, bottom});
    cubicTo({x + rx - kx, bottom}, {x, bottom - ry + ky}, {x, bottom - ry});
    lineTo({x, y + ry});
    cubicTo({x, y + ry - ky}, {x + rx - kx, y}, {x + rx, y});
    close();
}

void VectorPath::append(const VectorPath& other)
{
    steps.insert(steps.end(), other.steps.begin(), other.steps.end());
}

} // namespace tarvik
