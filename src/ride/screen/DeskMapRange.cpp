/*
 * Converts the map's range and style to and from their lower-case names.
 */
#include "ride/screen/DeskMapRange.h"

namespace tarvik {

const char* toString(DeskMapRange range)
{
    return range == DeskMapRange::far ? "far" : "near";
}

bool parse(std::string_view text, DeskMapRange* range)
{
    // Refusing unknown text first leaves the caller's value untouched on failure.
    if (text != "near" && text != "far")
        return false;
    *range = text == "far" ? DeskMapRange::far : DeskMapRange::near;
    return true;
}

const char* toString(DeskMapStyle style)
{
    return style == DeskMapStyle::satellite ? "satellite" : "map";
}

bool parse(std::string_view text, DeskMapStyle* style)
{
    // The match is exact, so "Map" or an empty text is refused.
    if (text != "map" && text != "satellite")
        return false;
    *style = text == "satellite" ? DeskMapStyle::satellite : DeskMapStyle::map;
    return true;
}

} // namespace tarvik
