#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tarvik {

// The platform symbol names that pages use for pictograms, each drawn by an SVG file of our own.
// This table is the one place that says which file stands for which symbol name.
struct SystemSymbol {
    std::string_view name;
    // Base name of the SVG file among the kit's icons.
    std::string_view file;

    static std::span<const SystemSymbol> all();
    // The file for a symbol name; none for a name the table does not know.
    static std::optional<std::string_view> fileFor(std::string_view symbolName);
};

} // namespace tarvik
