#pragma once

#include "training/CatalogWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// A workout file just imported, and the FTP its watts were converted at when the file had none.
struct WorkoutImportResult {
    CatalogWorkout workout;
    std::optional<int> assumedFTP;

    // "“Name” sets watts without an FTP, so they were converted at your FTP of 250 W."
    std::optional<std::string> note() const;
};

} // namespace tarvik
