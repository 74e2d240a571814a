#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// A rider as events and club join requests send them. Read whole or not at all (JsonError).
struct DeskAPIPerson {
    std::string id;
    std::string name;
    std::optional<std::string> image; // read, never shown
    std::optional<std::string> country;
    std::optional<double> ftpWkg;

    bool operator==(const DeskAPIPerson&) const = default;

    static DeskAPIPerson fromJson(const Json& j);
};

} // namespace tarvik
