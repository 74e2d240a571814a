#pragma once

#include "design/Glyph.h"

#include <string_view>

namespace tarvik {

// Collects the glyph of one icon file while the XML parser walks it: acts on element starts only,
// compares element names exactly, and sorts each element's path into stroke and fill by its
// "stroke" and "fill" attributes.
class SVGReader {
public:
    // Takes a NUL-free attribute list in the parser's form: name, value, name, value, ..., null.
    void startElement(std::string_view name, const char* const* attributes);

    const Glyph& glyph() const { return collected; }
    Glyph takeGlyph() { return std::move(collected); }

    // A numeric attribute: the whole text as a floating-point literal, else 0.
    static double numericAttribute(const char* text);

private:
    Glyph collected;
};

} // namespace tarvik
