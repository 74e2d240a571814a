#pragma once

#include "foundation/JsonFwd.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// An operating-system version such as "14.4.1": one to four dot-separated parts, each 0...999999.
// Missing trailing parts count as 0 when comparing, so 14, 14.0 and 14.0.0 are equal, while
// `parts` (and the written text) keep what was given.
struct UpdateOSVersion {
    std::vector<std::int64_t> parts;

    static std::optional<UpdateOSVersion> parse(std::string_view text);

    // The parts joined with "."; leading zeros of a parsed text are not kept.
    std::string description() const;

    // A JSON string holding description(). Reading refuses an unparsable text with the
    // JsonError "Invalid OS version <text>".
    Json toJson() const;
    static UpdateOSVersion fromJson(const Json& json);

    friend std::strong_ordering operator<=>(const UpdateOSVersion& a, const UpdateOSVersion& b);
    friend bool operator==(const UpdateOSVersion& a, const UpdateOSVersion& b) { return (a <=> b) == 0; }
};

} // namespace tarvik

// Agrees with ==: trailing zero parts are dropped before hashing.
template<>
struct std::hash<tarvik::UpdateOSVersion> {
    std::size_t operator()(const tarvik::UpdateOSVersion& version) const noexcept;
};
