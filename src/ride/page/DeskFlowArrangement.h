#pragma once

#include <optional>
#include <vector>

namespace tarvik {

// The rows of a flow layout: children in order, each joining the current row while it fits the
// width, else starting a new row; a child wider than the width sits alone on its row.
struct DeskFlowArrangement {
    struct Size {
        double width = 0, height = 0;
    };
    struct Row {
        std::vector<int> children;
        double width = 0;
        double height = 0;
    };
    struct Place {
        double x = 0, y = 0;
    };

    // No width: one unbounded row.
    static std::vector<Row> arrange(std::optional<double> width, const std::vector<Size>& children, double spacing);
    // The size it takes: the widest row (at most the width), the rows' heights with the gaps.
    static Size fits(std::optional<double> width, const std::vector<Size>& children, double spacing);
    // Each child's top-left corner, centred vertically in its row.
    static std::vector<Place> places(double width, const std::vector<Size>& children, double spacing);
};

} // namespace tarvik
