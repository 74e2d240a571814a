#pragma once

#include <optional>
#include <string>

namespace tarvik {

// What the quit dialog says would be lost.
namespace DeskQuitPrompt {

inline constexpr const char* title = "Done for today?";
inline constexpr const char* keepRiding = "Keep riding";
inline constexpr const char* quit = "Quit";

// None when nothing would be lost.
std::optional<std::string> message(bool hasActiveRide, bool hasDraft);

} // namespace DeskQuitPrompt

} // namespace tarvik
