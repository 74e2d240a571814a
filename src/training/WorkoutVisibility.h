#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// Sharing level the library and the editor attach to a saved workout (not part of `Workout`).
// `public` and `private` are C++ keywords, hence the trailing underscores; the strings are plain.
enum class WorkoutVisibility { public_,
                               private_,
                               link };

inline constexpr std::array<WorkoutVisibility, 3> allWorkoutVisibilities {
    WorkoutVisibility::public_, WorkoutVisibility::private_, WorkoutVisibility::link};

// "public", "private", "link".
std::string_view toString(WorkoutVisibility visibility);
std::optional<WorkoutVisibility> parseWorkoutVisibility(std::string_view text);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, WorkoutVisibility* out);

} // namespace tarvik
