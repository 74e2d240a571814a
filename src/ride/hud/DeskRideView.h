#pragma once

#include <optional>
#include <string_view>

namespace tarvik {

// How a ride shows its course: the 3D world or the 2D map; stored as the case names.
enum class DeskRideView { world, map };
// The 2D map's base: plain map or satellite imagery.
enum class DeskMapStyle { map, satellite };
// How much road the 2D map shows: about 1 km or about 3 km.
enum class DeskMapRange { near, far };

std::string_view toString(DeskRideView view);
std::string_view toString(DeskMapStyle style);
std::string_view toString(DeskMapRange range);
// Exact matches only; any other text is no value.
std::optional<DeskRideView> parseDeskRideView(std::string_view text);
std::optional<DeskMapStyle> parseDeskMapStyle(std::string_view text);
std::optional<DeskMapRange> parseDeskMapRange(std::string_view text);

} // namespace tarvik
