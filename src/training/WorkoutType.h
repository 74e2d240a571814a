#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// Class of a workout's planned intensity factor.
enum class WorkoutType { recovery,
                         endurance,
                         tempo,
                         threshold,
                         vo2max,
                         sprint };

inline constexpr std::array<WorkoutType, 6> allWorkoutTypes {WorkoutType::recovery, WorkoutType::endurance,
                                                             WorkoutType::tempo, WorkoutType::threshold,
                                                             WorkoutType::vo2max, WorkoutType::sprint};

// The case name: "recovery", ..., "sprint".
std::string_view toString(WorkoutType type);
std::optional<WorkoutType> parseWorkoutType(std::string_view text);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, WorkoutType* out);

} // namespace tarvik
