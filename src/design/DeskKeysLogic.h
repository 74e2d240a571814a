#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Key caps of a keyboard shortcut: one cap per key, or in compact form one cap for all.
struct DeskKeysLogic {
    struct CapMetrics {
        double fontSize;
        double height;
        double cornerRadius;
        // Side padding of a text of two or more characters.
        double padding;
    };
    static constexpr double spacing = 3;

    static CapMetrics metrics(bool compact);
    // No padding for a text of fewer than two user-perceived characters.
    static double padding(std::size_t characters, bool compact);
    // The least width of a cap: `width` when given, else the cap height (a one-character cap is
    // square).
    static double minimumWidth(std::optional<double> width, bool compact);
    // The cap texts: the keys unchanged, or in compact form one text of all keys joined with no
    // separator (an empty list still makes one empty cap).
    static std::vector<std::string> caps(const std::vector<std::string>& keys, bool compact);
    // The keys joined by single spaces.
    static std::string accessibilityLabel(const std::vector<std::string>& keys);
};

} // namespace tarvik
