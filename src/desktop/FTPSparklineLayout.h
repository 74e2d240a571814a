#pragma once

#include "training/FTPEntry.h"

#include <optional>
#include <vector>

namespace tarvik {

// The geometry of the FTP history chart on a canvas of width w and height h (y grows downwards):
// the entries oldest first (equal dates in their given order), the watt range shown with its
// padding, and where each point and the step line lie. Values run from y = 18 at the top of the
// range down to the baseline at h - 20; the points sit from 6 to w - 6.
struct FTPSparklineLayout {
    struct Point {
        double x = 0;
        double y = 0;
    };

    std::vector<FTPEntry> points;
    double width = 0;
    double height = 0;
    double lo = 0;
    double hi = 0;

    // None without entries.
    static std::optional<FTPSparklineLayout> make(const std::vector<FTPEntry>& entries, double width, double height);

    double baseline() const { return height - 20; }
    double x(std::size_t index) const;
    double y(double watts) const;
    // The step line: from the first point's level at x = 6, across to each point at the level
    // before it, then up or down to it. With one point, a level line from 6 to w - 6.
    std::vector<Point> line() const;
    // Whether point `index` carries a value label: every point of eight or fewer, else the ends.
    bool labelled(std::size_t index) const;
};

} // namespace tarvik
