#pragma once

#include "foundation/Uuid.h"
#include "training/CatalogWorkout.h"

#include <optional>

namespace tarvik {

// A request to open the workout editor: a workout to edit, one to copy into a new one, or
// neither for a blank workout (callers set at most one). Every request has a fresh id.
struct WorkoutEditorRequest {
    Uuid id;
    std::optional<CatalogWorkout> editing;
    std::optional<CatalogWorkout> duplicate;
};

} // namespace tarvik
