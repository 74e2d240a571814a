/*
 * Places a card 14 to the right of the pointer, or to its left when its far edge would pass the
 * area's right edge.
 */
#include "ride/page/RideHoverCard.h"

#include <algorithm>

namespace tarvik {

double RideHoverCard::left(double anchor, double width, double areaWidth)
{
    if (anchor + 14 + width <= areaWidth)
        return anchor + 14;
    return std::max(anchor - 14 - width, 0.0);
}

double RideHoverCard::readoutLeft(double cursor, double width, double chartWidth)
{
    // Cursor 50, card 100 and chart 160: 164 is too far, so the result is −64.
    return chartWidth < cursor + 14 + width ? cursor - 14 - width : cursor + 14;
}

} // namespace tarvik
