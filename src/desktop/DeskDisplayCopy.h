#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The texts of the Display settings page; percentages as the zoom rules write them.
struct DeskDisplayCopy {
    struct Shortcut {
        std::vector<std::string> keys;
        std::string title;
        bool operator==(const Shortcut&) const = default;
    };

    // "Size on <display>", or "Size" without a name.
    static std::string sizeTitle(const std::optional<std::string>& displayName);
    // "Reset to 120%" for a display that starts above 100%, else "Reset".
    static std::string resetTitle(std::optional<double> automatic);
    static std::string limitedNote(double level, double effective);
    static std::string sizeLabel(double factor);
    // The key caps of the Keyboard row (the minus cap is the minus sign).
    static std::vector<Shortcut> shortcuts();
};

} // namespace tarvik
