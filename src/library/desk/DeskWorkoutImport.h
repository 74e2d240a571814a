#pragma once

#include "foundation/Date.h"
#include "library/LocalImportedWorkoutsRepository.h"
#include "training/CatalogWorkout.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tarvik {

// What the file chooser gave: a chosen file, no file, or its own failure.
struct DeskImportChoice {
    std::optional<std::filesystem::path> file;
    std::optional<std::string> failure;
};

// The outcome of importing one workout file into the rider's imported workouts: the workout and
// the note about converted watts, or the failure text. A failure leaves the library as it was.
struct DeskWorkoutImport {
    std::optional<CatalogWorkout> workout;
    std::optional<std::string> note;
    std::optional<std::string> error; // "Import failed: …"

    DeskWorkoutImport(const DeskImportChoice& choice, const LocalImportedWorkoutsRepository& repository,
                      int riderFTP, Date now);
};

} // namespace tarvik
