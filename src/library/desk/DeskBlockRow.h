#pragma once

#include "training/TrainingZoneSet.h"
#include "training/Workout.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One block inside a repeated row of the workout steps table.
struct DeskStepChild {
    int id = 0;
    double offset = 0.0; // from the start of one repetition
    double duration = 0.0;
    std::string target;
    std::optional<int> zone;
    bool operator==(const DeskStepChild&) const = default;
};

// One row of the workout sheet's steps table: a top-level block of the workout.
struct DeskBlockRow {
    int id = 0;
    double start = 0.0; // the row's range start ..< end on the workout's time line
    double end = 0.0;
    std::string title;
    std::string detail;
    double duration = 0.0;
    std::optional<int> zone;
    int count = 1;
    double cycle = 0.0;
    std::vector<DeskStepChild> children;

    bool operator==(const DeskBlockRow&) const = default;

    // The rows of a workout at the rider's FTP and power zones.
    static std::vector<DeskBlockRow> rows(const Workout& workout, int ftp, const TrainingZoneSet& zones);
};

} // namespace tarvik
