#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvik {

// Whole-file reads and crash-safe whole-file replacement for the course files.
namespace AtomicFile {

// Writes `bytes` to a temporary file beside `file`, forces it to stable storage and renames it
// over `file`, then syncs the folder, so a crash leaves either the old file or the new one, never
// a part. Throws MessageError with the system's reason; the temporary file is removed on failure.
// `syncFolder` forces the folder's entries to disk (the system's fsync when empty; tests pass their
// own); its failure is the write's failure, the new content then being in place but not yet safe.
void write(const std::filesystem::path& file, std::string_view bytes,
           const std::function<void(const std::filesystem::path&, std::error_code&)>& syncFolder = {});

// The whole file. Throws MessageError with the system's reason.
std::string read(const std::filesystem::path& file);

} // namespace AtomicFile
} // namespace tarvik
