#pragma once

#include <array>
#include <string_view>

namespace tarvik {

// The corner card's two layouts: the step and what comes next, or less room.
enum class OverlayCornerStyle { normal,
                                compact };

inline constexpr std::array<OverlayCornerStyle, 2> allOverlayCornerStyles {OverlayCornerStyle::normal,
                                                                           OverlayCornerStyle::compact};

std::string_view toString(OverlayCornerStyle style);
bool parse(std::string_view raw, OverlayCornerStyle* out);
// "Normal" or "Compact".
std::string_view title(OverlayCornerStyle style);

} // namespace tarvik
