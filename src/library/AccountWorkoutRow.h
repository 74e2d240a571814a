#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>

namespace tarvik {

// One row of the account's workouts ("v1/me/workouts"): a created or an imported workout.
struct AccountWorkoutRow {
    std::string id;
    std::string kind; // "created" or "imported"; others are ignored
    std::optional<std::string> filename;
    std::string content;
    std::optional<std::string> visibility;
    std::optional<std::string> libraryWorkoutId;

    static AccountWorkoutRow fromJson(const Json& j);
};

} // namespace tarvik
