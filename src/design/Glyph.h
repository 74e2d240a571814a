#pragma once

#include "design/VectorPath.h"

#include <string_view>

namespace tarvik {

// One icon reduced to what is drawn: the outline to stroke and the areas to fill, both in the
// 24 × 24 design box of the file (x to the right, y downwards). An empty glyph draws nothing.
struct Glyph {
    VectorPath stroke;
    VectorPath fill;

    bool empty() const { return stroke.empty() && fill.empty(); }

    // Reads an icon file's text. Only path, circle, rect and line elements count; malformed XML
    // keeps the elements read before the error.
    static Glyph parse(std::string_view svgText);

    // The stroke width of an icon drawn in a size × size square: 7.5 % of the size, at least 1.25.
    static double strokeWidth(double size);

    friend bool operator==(const Glyph&, const Glyph&) = default;
};

} // namespace tarvik
