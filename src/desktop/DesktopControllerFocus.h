#pragma once

#include "devices/ControllerNavigation.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvik {

// The geometry of controller navigation: frames with y growing downwards, in points.
namespace DesktopControllerFocus {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double minX() const { return x; }
    double maxX() const { return x + width; }
    double midX() const { return x + width / 2; }
    double minY() const { return y; }
    double maxY() const { return y + height; }
    double midY() const { return y + height / 2; }
    bool contains(const Rect& other) const
    {
        return minX() <= other.minX() && maxX() >= other.maxX() && minY() <= other.minY() && maxY() >= other.maxY();
    }
    bool operator==(const Rect&) const = default;
};

struct Point {
    double x = 0;
    double y = 0;
};

// How far `candidate` lies from `from` in a direction: the empty space between them along it, the
// sideways distance of the centres, and whether they share a band across the direction.
struct Distance {
    double gap = 0;
    double offset = 0;
    bool overlaps = false;
};
// None when the candidate does not lie in that direction, or for select and back.
std::optional<Distance> distance(const Rect& from, const Rect& candidate, ControllerNavigation button);

// The best candidate in the direction: overlapping ones before all others, then the smallest
// 13 × gap² + offset²; containers of `from` and frames inside it never count. Ties keep the
// earlier one.
std::optional<std::size_t> next(const Rect& from, ControllerNavigation button, const std::vector<Rect>& among);
// The frame whose centre is nearest to `point`; ties keep the earlier one.
std::optional<std::size_t> nearest(Point point, const std::vector<Rect>& among);

} // namespace DesktopControllerFocus

} // namespace tarvik
