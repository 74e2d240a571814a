#include "library/WorkoutSort.h"

namespace tarvik {

std::string_view toString(WorkoutSort sort)
{
    switch (sort) {
    case WorkoutSort::durationAsc: return "durationAsc";
    case WorkoutSort::durationDesc: return "durationDesc";
    case WorkoutSort::intensityAsc: return "intensityAsc";
    case WorkoutSort::intensityDesc: return "intensityDesc";
    case WorkoutSort::name: return "name";
    case WorkoutSort::popular: return "popular";
    }
    return "durationAsc";
}

std::optional<WorkoutSort> parseWorkoutSort(std::string_view text)
{
    for (const WorkoutSort sort : allWorkoutSorts)
        if (toString(sort) == text)
            return sort;
    return std::nullopt;
}

} // namespace tarvik
