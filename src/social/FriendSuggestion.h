#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// A rider met on a shared ride whom the backend suggests as a friend.
struct FriendSuggestion {
    std::string id;
    std::string name;
    std::optional<std::string> image;

    bool operator==(const FriendSuggestion&) const = default;
    Json toJson() const;
    // Throws JsonError for a record that does not fit.
    static FriendSuggestion fromJson(const Json& j);
};

} // namespace tarvik
