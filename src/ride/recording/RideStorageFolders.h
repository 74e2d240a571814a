#pragma once

#include <filesystem>
#include <optional>

namespace tarvik {

// Where ride storage goes when no rider folder is given.
struct RideStorageFolders {
    // The app's private data folder, "<data home>/tarvik", the data home being $XDG_DATA_HOME or
    // ~/.local/share; none when the process has neither variable.
    static std::optional<std::filesystem::path> applicationSupport();
};

} // namespace tarvik
