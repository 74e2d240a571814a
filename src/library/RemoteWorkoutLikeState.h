#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>

namespace tarvik {

// A library workout's like count and whether this installation likes it.
struct RemoteWorkoutLikeState {
    std::int64_t count = 0;
    bool liked = false;

    bool operator==(const RemoteWorkoutLikeState&) const = default;

    // "count" an integer, a number (truncated) or a decimal text; "liked" a Boolean. Throws
    // JsonError otherwise.
    static RemoteWorkoutLikeState fromJson(const Json& j);
};

} // namespace tarvik
