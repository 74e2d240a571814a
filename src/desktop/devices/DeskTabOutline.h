#pragma once

#include <vector>

namespace tarvik {

// The outline of an open slot tab joined to the sources panel under it: its corners clockwise
// from the tab's top left, each with its own radius. The tab meets the panel's top edge with
// fillets of 12 that shrink where the gap beside the tab is narrow.
class DeskTabOutline {
public:
    struct Rect {
        double x = 0, y = 0, width = 0, height = 0;
        double minX() const { return x; }
        double maxX() const { return x + width; }
        double minY() const { return y; }
        double maxY() const { return y + height; }
    };
    struct Corner {
        double x = 0, y = 0, radius = 0;
        bool operator==(const Corner&) const = default;
    };

    DeskTabOutline() = delete;

    static std::vector<Corner> corners(const Rect& tab, const Rect& panel, double radius);
};

} // namespace tarvik
