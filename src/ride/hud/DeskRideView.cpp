#include "ride/hud/DeskRideView.h"

namespace tarvik {

std::string_view toString(DeskRideView view) { return view == DeskRideView::world ? "world" : "map"; }
std::string_view toString(DeskMapStyle style) { return style == DeskMapStyle::map ? "map" : "satellite"; }
std::string_view toString(DeskMapRange range) { return range == DeskMapRange::near ? "near" : "far"; }

std::optional<DeskRideView> parseDeskRideView(std::string_view text)
{
    if (text == "world") return DeskRideView::world;
    if (text == "map") return DeskRideView::map;
    return std::nullopt;
}

std::optional<DeskMapStyle> parseDeskMapStyle(std::string_view text)
{
    if (text == "map") return DeskMapStyle::map;
    if (text == "satellite") return DeskMapStyle::satellite;
    return std::nullopt;
}

std::optional<DeskMapRange> parseDeskMapRange(std::string_view text)
{
    if (text == "near") return DeskMapRange::near;
    if (text == "far") return DeskMapRange::far;
    return std::nullopt;
}

} // namespace tarvik
