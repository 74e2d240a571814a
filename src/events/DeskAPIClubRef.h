#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// A short reference to a club: an event's host, the club a join request went to.
struct DeskAPIClubRef {
    std::string id;
    std::string name;
    std::int64_t color = 0;
    std::optional<std::string> logoUrl;

    bool operator==(const DeskAPIClubRef&) const = default;

    static DeskAPIClubRef fromJson(const Json& j);
};

} // namespace tarvik
