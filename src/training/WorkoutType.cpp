#include "training/WorkoutType.h"

namespace tarvik {

std::string_view toString(WorkoutType value)
{
    switch (value) {
    case WorkoutType::recovery: return "recovery";
    case WorkoutType::endurance: return "endurance";
    case WorkoutType::tempo: return "tempo";
    case WorkoutType::threshold: return "threshold";
    case WorkoutType::vo2max: return "vo2max";
    case WorkoutType::sprint: return "sprint";
    }
    return {};
}

std::optional<WorkoutType> parseWorkoutType(std::string_view text)
{
    for (WorkoutType value : allWorkoutTypes)
        if (toString(value) == text)
            return value;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutType* out)
{
    const auto value = parseWorkoutType(text);
    if (value)
        *out = *value;
    return value.has_value();
}

} // namespace tarvik
