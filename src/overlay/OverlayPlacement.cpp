/*
 * Fits a frame into an area by shrinking it first, then moving it.
 */
#include "overlay/OverlayPlacement.h"

#include <algorithm>

namespace tarvik {

OverlayRect OverlayPlacement::clamped(const OverlayRect& frame, const OverlayRect& area)
{
    const double width = std::min(std::max(area.width, 1.0), frame.width);
    const double height = std::min(std::max(area.height, 1.0), frame.height);
    // Needs the shrunk width: in an area from 0 to 1000, a 404-wide frame at 800 moves to 596.
    const double x = std::max(area.x, std::min(area.maxX() - width, frame.x));
    const double y = std::max(area.y, std::min(area.maxY() - height, frame.y));
    return {x, y, width, height};
}

} // namespace tarvik
