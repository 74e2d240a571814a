#pragma once

#include <array>
#include <string>

namespace tarvik {

// The pure rules of the interface zoom: its steps, the automatic zoom of a display from its
// physical size, the cap a small window puts on the zoom and the percentage text.
namespace DeskZoomRules {

inline constexpr std::array<double, 10> steps {0.75, 0.85, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};
inline constexpr double smallest = 0.75;
inline constexpr double largest = 3.0;
inline constexpr double referenceWidth = 1280;
inline constexpr double referenceHeight = 820;

// max(1, min(h / 820, w / 1280)): a window at least the reference size allows more; a smaller one
// still allows 100 %.
double windowLimit(double width, double height);

// A display under 40 inches gets 1.0; larger ones are scaled so that a point keeps its apparent
// size at the distance such a display is watched from. In [1.0, 3.0], rounded to 0.05.
double automaticZoom(double widthMillimetres, double heightMillimetres, double widthPoints, double heightPoints);

// "125%": the whole percentage, halves away from zero.
std::string percent(double factor);

} // namespace DeskZoomRules

} // namespace tarvik
