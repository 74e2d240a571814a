#pragma once

#include <optional>
#include <string>

namespace tarvik {

// The short connection label of a service card or badge.
struct DeskConnection {
    // "Checking connection" while the state has not been read (none), else "Connected" or
    // "Not connected", in the current language.
    static std::string label(std::optional<bool> connected);
};

} // namespace tarvik
