#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// One member of a club as the backend sends it.
struct DeskAPIMember {
    // Present while the member rides: the shared course key, when the ride has one.
    struct Riding {
        std::optional<std::string> course;
        bool operator==(const Riding&) const = default;
    };

    std::string id;
    std::string name;
    std::optional<std::string> image; // read, never shown
    std::string role;
    std::optional<Riding> riding;

    bool operator==(const DeskAPIMember&) const = default;

    static DeskAPIMember fromJson(const Json& j);
};

} // namespace tarvik
