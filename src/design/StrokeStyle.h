/*
 * Plain value type for stroke settings; the defaults give a butt-capped, mitered line of width 1
 * with no dash entries, and equality compares every field.
 */
#pragma once

#include <vector>

namespace tarvik {

// How a line is stroked.
struct StrokeStyle {
    enum class Cap { butt,
                     round,
                     square };
    enum class Join { miter,
                      round,
                      bevel };

    double lineWidth = 1;
    Cap cap = Cap::butt;
    Join join = Join::miter;
    double miterLimit = 10;
    std::vector<double> dash;
    double dashPhase = 0;

    friend bool operator==(const StrokeStyle&, const StrokeStyle&) = default;
};

} // namespace tarvik
