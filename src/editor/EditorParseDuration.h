#pragma once

#include <optional>
#include <string_view>

namespace tarvik {

// Seconds of a typed duration: "90s", "1.5" (minutes), "2:30", "1:02:03"; none for anything
// else. Not clamped: the fields apply their own limits.
std::optional<double> editorParseDuration(std::string_view text);

} // namespace tarvik
