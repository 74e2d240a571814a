#pragma once

#include "ride/courses/DrawingPoint.h"

#include <optional>
#include <vector>

namespace tarvik {

struct Route;

// The small outline of a course's shape.
namespace RouteOutline {

// One drawing point per course point, the shape fitted into the drawing inset by 4 on each side;
// nothing unless the drawing is wider and higher than 8 and the course has at least 2 points.
std::optional<std::vector<DrawingPoint>> points(const Route& route, double width, double height);

} // namespace RouteOutline
} // namespace tarvik
