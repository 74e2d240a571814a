/*
 * Turns a list of FTP entries into chart coordinates. make() sorts a copy and stores the padded
 * watt range, on which y() and line() then depend.
 */
#include "desktop/FTPSparklineLayout.h"

#include <algorithm>

namespace tarvik {

std::optional<FTPSparklineLayout> FTPSparklineLayout::make(const std::vector<FTPEntry>& entries, double width, double height)
{
    // The range below dereferences the smallest and largest entry, which exist only in a list that
    // is not empty.
    if (entries.empty())
        return std::nullopt;
    FTPSparklineLayout layout;
    layout.points = entries;
    std::stable_sort(layout.points.begin(), layout.points.end(),
                     [](const FTPEntry& a, const FTPEntry& b) { return a.date < b.date; });
    const auto [low, high] = std::minmax_element(layout.points.begin(), layout.points.end(),
                                                 [](const FTPEntry& a, const FTPEntry& b) { return a.watts < b.watts; });
    const double min = low->watts;
    const double max = high->watts;
    // At least 10 watts on each side keep hi above lo when the values are equal, so y() does not
    // divide by zero.
    const double pad = std::max(0.4 * (max - min), 10.0);
    layout.lo = min - pad;
    layout.hi = max + pad;
    layout.width = width;
    layout.height = height;
    return layout;
}

double FTPSparklineLayout::x(std::size_t index) const
{
    const std::size_t n = points.size();
    // A single point would make the divisor n - 1 zero.
    if (n == 1)
        return width - 6;
    return 6 + (width - 12) * static_cast<double>(index) / static_cast<double>(n - 1);
}

double FTPSparklineLayout::y(double watts) const
{
    return 18 + (baseline() - 18) * (1 - (watts - lo) / (hi - lo));
}

std::vector<FTPSparklineLayout::Point> FTPSparklineLayout::line() const
{
    std::vector<Point> out;
    if (points.empty())
        return out;
    double level = y(points.front().watts);
    out.push_back({6, level});
    for (std::size_t i = 0; i < points.size(); ++i) {
        // level still holds the previous entry's height here, so each entry adds two points and n
        // entries give 2n + 1.
        out.push_back({x(i), level});
        level = y(points[i].watts);
        out.push_back({x(i), level});
    }
    return out;
}

bool FTPSparklineLayout::labelled(std::size_t index) const
{
    return points.size() < 9 || index == 0 || index + 1 == points.size();
}

} // namespace tarvik
