#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// Effort class by which the library filters and counts workouts; the library assigns it.
enum class WorkoutDifficulty { easy,
                               moderate,
                               hard,
                               veryHard };

inline constexpr std::array<WorkoutDifficulty, 4> allWorkoutDifficulties {
    WorkoutDifficulty::easy, WorkoutDifficulty::moderate, WorkoutDifficulty::hard, WorkoutDifficulty::veryHard};

// "easy", "moderate", "hard", "veryHard".
std::string_view toString(WorkoutDifficulty difficulty);
std::optional<WorkoutDifficulty> parseWorkoutDifficulty(std::string_view text);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, WorkoutDifficulty* out);

} // namespace tarvik
