#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// How the shared library orders its results; stored and sent as the case name.
enum class WorkoutSort { durationAsc,
                         durationDesc,
                         intensityAsc,
                         intensityDesc,
                         name,
                         popular };

inline constexpr std::array<WorkoutSort, 6> allWorkoutSorts {WorkoutSort::durationAsc, WorkoutSort::durationDesc,
                                                             WorkoutSort::intensityAsc, WorkoutSort::intensityDesc,
                                                             WorkoutSort::name, WorkoutSort::popular};

std::string_view toString(WorkoutSort sort);
std::optional<WorkoutSort> parseWorkoutSort(std::string_view text);

} // namespace tarvik
