#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// One row of the shared workout library, as the service sends it and as the library cache keeps it.
struct RemoteWorkoutRow {
    std::string id;
    std::string content; // ZWO text
    std::optional<std::string> author;
    std::optional<std::string> visibility;
    std::int64_t likeCount = 0;
    std::int64_t startsLast24h = 0;
    std::optional<std::string> type;

    bool operator==(const RemoteWorkoutRow&) const = default;

    // {"id", "content", "author"?, "visibility"?, "type"?, "like_count", "starts_24h"}.
    Json toJson() const;
    // "id" a string or an integer; "content" a string; "author" and "visibility" strings or
    // absent; "type", "like_count" and "starts_24h" read leniently and never fail the row.
    // Throws JsonError for anything else.
    static RemoteWorkoutRow fromJson(const Json& j);
};

} // namespace tarvik
