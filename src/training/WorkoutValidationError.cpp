/*
 * Gives one fixed text, which names neither the limit nor the value.
 */
#include "training/WorkoutValidationError.h"

namespace tarvik {

std::string WorkoutValidationError::description() const
{
    return "Workout exceeds supported limits or contains invalid values.";
}

} // namespace tarvik
