#include "training/WorkoutDifficulty.h"

namespace tarvik {

std::string_view toString(WorkoutDifficulty value)
{
    switch (value) {
    case WorkoutDifficulty::easy: return "easy";
    case WorkoutDifficulty::moderate: return "moderate";
    case WorkoutDifficulty::hard: return "hard";
    case WorkoutDifficulty::veryHard: return "veryHard";
    }
    return {};
}

std::optional<WorkoutDifficulty> parseWorkoutDifficulty(std::string_view text)
{
    for (WorkoutDifficulty value : allWorkoutDifficulties)
        if (toString(value) == text)
            return value;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutDifficulty* out)
{
    const auto value = parseWorkoutDifficulty(text);
    if (value)
        *out = *value;
    return value.has_value();
}

} // namespace tarvik
