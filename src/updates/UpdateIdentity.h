#pragma once

#include "foundation/JsonFwd.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Who an installed app or a release's app is: bundle identifier and signing team on "macos" and
// "linux", package name and publisher on "windows". All four are optional and written only when
// present.
struct UpdateIdentity {
    std::optional<std::string> bundleID;
    std::optional<std::string> teamID;
    std::optional<std::string> packageName;
    std::optional<std::string> publisher;

    // Called on a release's identity with the installation's: on "macos" and "linux" both bundle
    // IDs and both team IDs are present, non-empty and equal; on "windows" the same for the
    // package fields; any other platform text (another letter case too) never matches.
    bool matches(const UpdateIdentity& installed, std::string_view platform) const;

    Json toJson() const;
    static UpdateIdentity fromJson(const Json& json);

    friend bool operator==(const UpdateIdentity&, const UpdateIdentity&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::UpdateIdentity> {
    std::size_t operator()(const tarvik::UpdateIdentity& identity) const noexcept;
};
