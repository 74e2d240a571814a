#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The workout file kinds the import reads, by lower-cased file extension.
enum class WorkoutFileFormat { zwo,
                               erg,
                               mrc,
                               fit };

inline constexpr std::array<WorkoutFileFormat, 4> allWorkoutFileFormats {
    WorkoutFileFormat::zwo, WorkoutFileFormat::erg, WorkoutFileFormat::mrc, WorkoutFileFormat::fit};

// "zwo", "erg", "mrc", "fit".
std::string_view toString(WorkoutFileFormat format);
std::optional<WorkoutFileFormat> parseWorkoutFileFormat(std::string_view text);
// The file-open dialog's name patterns: each format's extension in lower case, then in upper
// case ("*.zwo *.erg *.mrc *.fit *.ZWO *.ERG *.MRC *.FIT").
std::string workoutFileNamePatterns();

// MIME types for the file-open dialog: one per format in order, then "application/xml". The
// shared MIME database registers none of these workout formats (it maps .fit to astronomy FITS
// images and .mrc to MARC records), so each format offers generic data, as the dialog would for
// an extension the system does not know; name filters on the extensions do the real choosing.
std::vector<std::string> workoutFileFormatContentTypes();

} // namespace tarvik
