#pragma once

#include "library/DeskSearchText.h"

#include <string>
#include <vector>

namespace tarvik {

// The "Reading as" line under the library search field: what the typed text was read as.
struct DeskSearchHint {
    enum class Tone { quiet, strong, faint };

    struct Part {
        std::string text;
        Tone tone = Tone::quiet;
        bool operator==(const Part&) const = default;
    };

    // "Reading as" (quiet), "35–50 min" (strong), "·" (faint), "Hard or harder" (strong),
    // "matching “ramp”" (quiet), each when it applies.
    static std::vector<Part> parts(const DeskSearchText& parsed);
    // The card shows only for a typed length or effort.
    static bool shows(const DeskSearchText& parsed) { return parsed.minutes || parsed.effort; }
};

} // namespace tarvik
