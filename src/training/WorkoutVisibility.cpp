#include "training/WorkoutVisibility.h"

namespace tarvik {

std::string_view toString(WorkoutVisibility visibility)
{
    switch (visibility) {
    case WorkoutVisibility::public_: return "public";
    case WorkoutVisibility::private_: return "private";
    case WorkoutVisibility::link: return "link";
    }
    return "private";
}

std::optional<WorkoutVisibility> parseWorkoutVisibility(std::string_view text)
{
    for (WorkoutVisibility visibility : allWorkoutVisibilities)
        if (toString(visibility) == text)
            return visibility;
    return std::nullopt;
}

bool parse(std::string_view text, WorkoutVisibility* out)
{
    const auto value = parseWorkoutVisibility(text);
    if (value)
        *out = *value;
    return value.has_value();
}

} // namespace tarvik
