/*
 * Turns SVG text into a Glyph by letting Expat walk the XML and pass start tags to an SVGReader,
 * whose result is taken once the walk ends.
 */
#include "design/Glyph.h"

#include "design/SVGReader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace tarvik {

Glyph Glyph::parse(std::string_view svgText)
{
    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser)
        return {};
    SVGReader reader;
    // Expat keeps this raw pointer, so reader must stay in place until the last XML_Parse call.
    XML_SetUserData(parser.get(), &reader);
    XML_SetStartElementHandler(parser.get(), [](void* data, const XML_Char* name, const XML_Char** attributes) {
        static_cast<SVGReader*>(data)->startElement(name, attributes);
    });
    // Fed in pieces an int can count; a parse error simply ends the walk with what was read.
    std::size_t offset = 0;
    bool ok = true;
    while (ok && offset < svgText.size()) {
        const std::size_t piece = std::min<std::size_t>(svgText.size() - offset, INT_MAX / 2);
        ok = XML_Parse(parser.get(), svgText.data() + offset, static_cast<int>(piece), XML_FALSE) != XML_STATUS_ERROR;
        offset += piece;
    }
    // The empty final call tells Expat the input is complete; after an error it is skipped.
    if (ok)
        XML_Parse(parser.get(), "", 0, XML_TRUE);
    return reader.takeGlyph();
}

double Glyph::strokeWidth(double size)
{
    // The minimum applies below a size of about 16.7: 16 gives 1.2, raised to 1.25.
    return std::max(size * 0.075, 1.25);
}

} // namespace tarvik
