#pragma once

#include "training/ConvertedWorkoutFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarvik {

// Import of workout files made by other programs (ZWO, ERG, MRC, FIT) as ZWO text.
namespace WorkoutFileImport {

inline constexpr std::size_t maximumFileBytes = 5'242'880;

inline constexpr std::string_view missingFTP =
    "This file sets targets in watts without an FTP. Set your FTP, then import it again.";

// Picks the reader by the lower-cased extension of the file name's last path component. Only that
// last component is used: a name with directories is never stored as such. ZWO files are kept as
// they are; the others are read, validated, written as ZWO and read back from that text, so the
// workout is exactly what its stored text says. Throws WorkoutRepositoryError (unsupportedFile),
// WorkoutFileError, ZWOFormatError or WorkoutValidationError.
ConvertedWorkoutFile convert(std::string_view filename, std::span<const std::uint8_t> data,
                             std::optional<int> riderFTP);

// The bytes of a file another program handed over, for `convert`. Only a regular file is read (a
// device, a folder or a pipe is refused without reading), and its size is checked against `limit`
// before a byte is read, and again while reading (a file that grows meanwhile). Throws
// WorkoutRepositoryError (unsupportedFile) or WorkoutFileError ("Workout file is too large.").
std::vector<std::uint8_t> readFile(const std::filesystem::path& file, std::size_t limit = maximumFileBytes);

} // namespace WorkoutFileImport
} // namespace tarvik
