#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// A club as the signed-in rider sees it, as the backend sends it. Role stays a text; only the
// conversion reads it.
struct DeskAPIClub {
    std::string id;
    std::string name;
    std::optional<std::string> place;
    std::optional<std::string> about;
    std::int64_t color = 0;
    std::optional<std::string> logoUrl;
    int memberCount = 0;
    std::string role;
    std::string code;
    std::optional<int> requestCount;
    std::optional<int> ridingCount;

    bool operator==(const DeskAPIClub&) const = default;

    static DeskAPIClub fromJson(const Json& j);
};

} // namespace tarvik
