#pragma once

#include "foundation/Bundle.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tarvik {

// Version texts of a bundle and the app's own data folder.
class AppInfo {
public:
    // The app-private data folder, ~/.local/share/tarvik (under $XDG_DATA_HOME when set); when the
    // user has no data home, a private folder (0700, made with mkdtemp) in the temporary directory,
    // or an empty path when even that cannot be made (storage off). Worked out once per process.
    static const std::filesystem::path& dataDirectory();
    // The data folder below the given user data home (the folder holding every program's data),
    // or the private temporary folder above (one per process) when there is none.
    static std::filesystem::path dataDirectory(const std::optional<std::filesystem::path>& userDataHome);

    // "CFBundleShortVersionString", when present.
    static std::optional<std::string> version(const Bundle& bundle);
    // "CFBundleVersion", when present.
    static std::optional<std::string> build(const Bundle& bundle);
    // "1.2 (34)"; a missing part is an em dash: "— (34)", "— (—)".
    static std::string versionAndBuild(const Bundle& bundle);
};

} // namespace tarvik
