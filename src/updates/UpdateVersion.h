#pragma once

#include "foundation/JsonFwd.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The version of an app build: a three-part marketing version and a build number, written
// "2.14.0+317". Parsed strictly: nothing is filled in by default, and every part of a parsed
// version lies in 0...65535.
struct UpdateVersion {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;
    std::int64_t build = 0;

    // "major.minor.patch+build"; nothing for any other text.
    static std::optional<UpdateVersion> parse(std::string_view text);
    // From a bundle's short version string ("2.14.0") and build number ("317").
    static std::optional<UpdateVersion> parse(std::string_view marketing, std::string_view build);

    std::string marketing() const;
    // The form written in JSON: marketing() + "+" + build.
    std::string description() const;

    // A JSON string holding description(). Reading refuses an unparsable text with the
    // JsonError "Invalid version <text>".
    Json toJson() const;
    static UpdateVersion fromJson(const Json& json);

    friend constexpr auto operator<=>(const UpdateVersion&, const UpdateVersion&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::UpdateVersion> {
    std::size_t operator()(const tarvik::UpdateVersion& version) const noexcept;
};
