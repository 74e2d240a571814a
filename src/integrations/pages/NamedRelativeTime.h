#pragma once

#include "foundation/Date.h"

#include <string>

namespace tarvik {

// "yesterday", "5 minutes ago", "now": how long before `now` something happened, in named words
// where the language has them and full unit names otherwise, in the display language.
struct NamedRelativeTime {
    static std::string text(Date then, Date now);
};

} // namespace tarvik
