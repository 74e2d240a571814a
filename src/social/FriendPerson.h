#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// The other rider of a friend request or of a redeemed invite code.
struct FriendPerson {
    std::string id;
    std::string name;
    std::optional<std::string> image;

    bool operator==(const FriendPerson&) const = default;
    Json toJson() const;
    // Throws JsonError for a record that does not fit.
    static FriendPerson fromJson(const Json& j);
};

} // namespace tarvik
