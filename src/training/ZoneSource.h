#pragma once

#include "foundation/JsonFwd.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace tarvik {

// Where a zone set came from, shown to the rider ("FTP", "Max heart rate", "Custom", a connected
// service's name). Any text; stored as a bare JSON string.
struct ZoneSource {
    std::string rawValue;

    Json toJson() const;
    static ZoneSource fromJson(const Json& j);

    friend auto operator<=>(const ZoneSource&, const ZoneSource&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::ZoneSource> {
    std::size_t operator()(const tarvik::ZoneSource& value) const noexcept
    {
        return std::hash<std::string> {}(value.rawValue);
    }
};
