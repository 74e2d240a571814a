/*
 * Breaks children into rows greedily, then derives both the total size and the child positions
 * from those rows. The two agree only when called with the same width and spacing.
 */
#include "ride/page/DeskFlowArrangement.h"

#include <algorithm>

namespace tarvik {

std::vector<DeskFlowArrangement::Row> DeskFlowArrangement::arrange(std::optional<double> width, const std::vector<Size>& children,
                                                                   double spacing)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const auto& c = children[i];
        // The first child opens a row without a width check. With width 100 and spacing 10,
        // children of 40, 50 and 20 give a row of exactly 100, then a row of 20.
        if (!rows.empty() && (!width || rows.back().width + spacing + c.width <= *width)) {
            auto& row = rows.back();
            row.children.push_back(static_cast<int>(i));
            row.width += spacing + c.width;
            row.height = std::max(row.height, c.height);
        } else {
            rows.push_back({{static_cast<int>(i)}, c.width, c.height});
        }
    }
    return rows;
}

DeskFlowArrangement::Size DeskFlowArrangement::fits(std::optional<double> width, const std::vector<Size>& children, double spacing)
{
    const auto rows = arrange(width, children, spacing);
    // Without this return, rows.size() - 1 would wrap round to a huge unsigned number.
    if (rows.empty())
        return {};
    Size size;
    for (const auto& r : rows) {
        size.width = std::max(size.width, r.width);
        size.height += r.height;
    }
    size.height += spacing * static_cast<double>(rows.size() - 1);
    // A child wider than the width is reported capped, yet keeps its own width in its row.
    if (width)
        size.width = std::min(size.width, *width);
    return size;
}

std::vector<DeskFlowArrangement::Place> DeskFlowArrangement::places(double width, const std::vector<Size>& children, double spacing)
{
    std::vector<Place> out(children.size());
    double y = 0;
    for (const auto& r : arrange(width, children, spacing)) {
        double x = 0;
        for (int i : r.children) {
            const auto& c = children[static_cast<std::size_t>(i)];
            // A child 20 high in a row 50 high starts 15 below the row's top.
            out[static_cast<std::size_t>(i)] = {x, y + (r.height - c.height) / 2};
            x += c.width + spacing;
        }
        y += r.height + spacing;
    }
    return out;
}

} // namespace tarvik
