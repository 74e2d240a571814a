#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tarvik {

// Whole-file reads and crash-safe whole-file replacement for the course files.
namespace AtomicFile {

// Writes `bytes` to a temporary file beside `file`, forces it to stable storage and renames it
// over `file`, then syncs the folder, so a crash leaves either the old file or the new one, never
// a part. Throws MessageError with the system's reason; the temporary file is removed on failure.
void write(const std::filesystem::path& file, std::string_view bytes);

// The whole file. Throws MessageError with the system's reason.
std::string read(const std::filesystem::path& file);

} // namespace AtomicFile
} // namespace tarvik
