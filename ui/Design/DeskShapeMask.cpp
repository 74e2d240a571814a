/*
 * Measures a point's distance to the nearest point of the rectangle inset by the radius.
 */
#include "DeskShapeMask.h"

#include <algorithm>

namespace tarvik {

bool DeskShapeMask::contains(const QPointF& point) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() > width || point.y() > height)
        return false;
    const qreal r = std::clamp(radius, qreal(0), std::min(width, height) / 2);
    const qreal cx = std::clamp(point.x(), r, width - r);
    const qreal cy = std::clamp(point.y(), r, height - r);
    const qreal dx = point.x() - cx, dy = point.y() - cy;
    // At 100 by 40 with radius 20, (5, 5) gives 450 against 400: outside.
    return dx * dx + dy * dy <= r * r;
}

} // namespace tarvik
