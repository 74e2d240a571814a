#pragma once

#include <string_view>

namespace tarvik {

// The zoom of the 2D ride view.
enum class DeskMapRange { near, far };
// The look of the 2D ride view.
enum class DeskMapStyle { map, satellite };

// "near", "far"; "map", "satellite".
const char* toString(DeskMapRange range);
bool parse(std::string_view text, DeskMapRange* range);
const char* toString(DeskMapStyle style);
bool parse(std::string_view text, DeskMapStyle* style);

} // namespace tarvik
