#pragma once

#include <string>

namespace tarvik {

// The anonymous identifier of this install.
struct InstallIdentity {
    std::string id;
};

} // namespace tarvik
