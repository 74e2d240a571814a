#pragma once

#include "foundation/Bundle.h"

#include <optional>
#include <string>

namespace tarvik {

// The product's public links: privacy and support pages of the website ("TarvikWebsiteURL") and a
// mail link to the support address ("TarvikSupportEmail"). Absent when the bundle lacks the setting.
class VelmoraPublicLinks {
public:
    static std::optional<std::string> privacy(const Bundle& bundle = Bundle::main());
    static std::optional<std::string> support(const Bundle& bundle = Bundle::main());
    static std::optional<std::string> email(const Bundle& bundle = Bundle::main());
};

} // namespace tarvik
