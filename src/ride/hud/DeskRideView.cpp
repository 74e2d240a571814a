/*
 * Converts the three view enums to text and back, using one table per enum for both directions so
 * that the two cannot drift apart.
 */
#include "ride/hud/DeskRideView.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {

constexpr EnumTable<DeskRideView, 2> viewNames {{{{DeskRideView::world, "world"}, {DeskRideView::map, "map"}}}};
// Style and range names are written to the key-value store, so renaming one makes values stored
// earlier unreadable to the exact-match parsers below.
constexpr EnumTable<DeskMapStyle, 2> styleNames {{{{DeskMapStyle::map, "map"}, {DeskMapStyle::satellite, "satellite"}}}};
constexpr EnumTable<DeskMapRange, 2> rangeNames {{{{DeskMapRange::near, "near"}, {DeskMapRange::far, "far"}}}};

} // namespace

std::string_view toString(DeskRideView view) { return viewNames.toString(view); }
std::string_view toString(DeskMapStyle style) { return styleNames.toString(style); }
std::string_view toString(DeskMapRange range) { return rangeNames.toString(range); }

std::optional<DeskRideView> parseDeskRideView(std::string_view text) { return viewNames.find(text); }
std::optional<DeskMapStyle> parseDeskMapStyle(std::string_view text) { return styleNames.find(text); }
std::optional<DeskMapRange> parseDeskMapRange(std::string_view text) { return rangeNames.find(text); }

} // namespace tarvik
