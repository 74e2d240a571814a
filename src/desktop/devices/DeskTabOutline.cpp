/*
 * Lists the corners clockwise, adding two more on each side where the panel sticks out beyond the
 * tab by at least 1; with less, that side runs straight.
 */
#include "desktop/devices/DeskTabOutline.h"

#include <algorithm>

namespace tarvik {

std::vector<DeskTabOutline::Corner> DeskTabOutline::corners(const Rect& tab, const Rect& panel, double radius)
{
    constexpr double fillet = 12;
    std::vector<Corner> list {{tab.minX(), tab.minY(), radius}, {tab.maxX(), tab.minY(), radius}};
    const double right = panel.maxX() - tab.maxX();
    if (right >= 1) {
        // Both radii shrink by one factor so that together they fit the gap: radius 12 and gap 12
        // give 12 / 24 = 0.5, so 6 + 6.
        const double k = std::min(right / (radius + fillet), 1.0);
        list.push_back({tab.maxX(), panel.minY(), fillet * k});
        list.push_back({panel.maxX(), panel.minY(), radius * k});
    }
    list.push_back({panel.maxX(), panel.maxY(), radius});
    list.push_back({panel.minX(), panel.maxY(), radius});
    const double left = tab.minX() - panel.minX();
    if (left >= 1) {
        const double k = std::min(left / (radius + fillet), 1.0);
        list.push_back({panel.minX(), panel.minY(), radius * k});
        list.push_back({tab.minX(), panel.minY(), fillet * k});
    }
    return list;
}

} // namespace tarvik
