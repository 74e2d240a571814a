#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// What the program answers to "--help" and "--version" on its own, before any window, display or
// running instance is involved: the text for standard output, or none when the arguments ask for
// the app itself. The first of the two options named wins; anything after "--" is a file name.
class CommandLineAnswer {
public:
    CommandLineAnswer() = delete;

    static std::optional<std::string> text(const std::vector<std::string_view>& arguments,
                                           std::string_view versionAndBuild);
};

} // namespace tarvik
