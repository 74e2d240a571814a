#pragma once

#include "training/Workout.h"

#include <optional>
#include <string>

namespace tarvik {

// An imported workout file as the library stores it.
struct ConvertedWorkoutFile {
    Workout workout;               // valid
    std::string filename;          // the name to store the file under
    std::string content;           // ZWO text
    std::optional<int> assumedFTP; // rider FTP in watts used to convert watt targets

    friend bool operator==(const ConvertedWorkoutFile&, const ConvertedWorkoutFile&) = default;
};

} // namespace tarvik
