#pragma once

#include "training/Workout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// Reader of ERG and MRC course files: a header of key = value lines, a table of time (minutes)
// and target points, and optional text cues (seconds). Watt targets are converted with the file's
// own FTP or, failing that, the rider's.
namespace CourseFileCodec {

// One row of the course data: first as read (minutes, target as written), then converted
// (seconds from the start, FTP fraction).
struct Point {
    double seconds = 0.0;
    double power = 0.0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Result {
    Workout workout;
    // The rider FTP in watts used to convert watt targets; absent for percentages or when the file
    // named its own FTP.
    std::optional<int> assumedFTP;
    friend bool operator==(const Result&, const Result&) = default;
};

// `percent`: targets are percentages unless the file's column line says otherwise (true for
// .mrc, false for .erg). Throws WorkoutFileError or WorkoutValidationError. The workout is not
// validated here; the import does that.
Result parse(std::string_view text, const std::string& name, bool percent, std::optional<int> riderFTP);

// The blocks of converted points, with cues (time in seconds, message) put on the segment that
// holds them.
std::vector<WorkoutBlock> blocks(const std::vector<Point>& points, const std::vector<WorkoutCue>& cues);

} // namespace CourseFileCodec
} // namespace tarvik
