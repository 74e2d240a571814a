/*
 * Builds one shape per supported element and appends it to the collected stroke, fill, both or
 * neither. Attributes are looked up by name in the parser's flat list, and missing numbers count
 * as 0. Other elements return early and leave the glyph as it was.
 */
#include "design/SVGReader.h"

#include "design/SVGPath.h"
#include "training/UnicodeText.h"

#include <cstring>
#include <optional>

namespace tarvik {
namespace {

const char* attribute(const char* const* attributes, const char* wanted)
{
    if (!attributes)
        return nullptr;
    // Steps by pairs, so a value that happens to equal a wanted name is never taken for one.
    for (const char* const* a = attributes; a[0] && a[1]; a += 2) {
        if (std::strcmp(a[0], wanted) == 0)
            return a[1];
    }
    return nullptr;
}

} // namespace

double SVGReader::numericAttribute(const char* text)
{
    if (!text)
        return 0;
    return parseDouble(text).value_or(0.0);
}

void SVGReader::startElement(std::string_view name, const char* const* attributes)
{
    const auto number = [&](const char* key) { return numericAttribute(attribute(attributes, key)); };
    VectorPath shape;
    if (name == "path") {
        const char* data = attribute(attributes, "d");
        // A path without "d" is read as empty text and adds no elements.
        SVGPath reader(data ? std::string_view(data) : std::string_view());
        shape = reader.parse();
    } else if (name == "circle") {
        const double cx = number("cx"), cy = number("cy"), r = number("r");
        shape.addEllipse(cx - r, cy - r, 2 * r, 2 * r);
    } else if (name == "rect") {
        const double rx = number("rx");
        shape.addRoundedRect(number("x"), number("y"), number("width"), number("height"), rx, rx);
    } else if (name == "line") {
        shape.moveTo({number("x1"), number("y1")});
        shape.lineTo({number("x2"), number("y2")});
    } else {
        return;
    }
    const char* stroke = attribute(attributes, "stroke");
    const char* fill = attribute(attributes, "fill");
    // The defaults differ: without attributes a shape is stroked but not filled.
    if (!stroke || std::strcmp(stroke, "none") != 0)
        collected.stroke.append(shape);
    if (fill && std::strcmp(fill, "none") != 0)
        collected.fill.append(shape);
}

} // namespace tarvik
