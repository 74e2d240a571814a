#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace tarvik {

// Reading the app's own files when anything may stand in their place: a folder, a named pipe or a
// device is refused at once, never waited on, so a damaged home cannot stop a thread in open().
namespace RegularFile {

// A read-only descriptor of `file` when it is a regular file, opened without blocking; -1 with
// `error` set otherwise (EISDIR for a folder, EINVAL for anything else that is not a file).
int openForReading(const std::filesystem::path& file, std::error_code& error, int extraFlags = 0);

// The whole of `file` when it is a regular file of at most `limit` bytes; none with `error` set
// otherwise (no_such_file_or_directory when missing, EFBIG when longer).
std::optional<std::string> read(const std::filesystem::path& file, std::size_t limit, std::error_code& error);

} // namespace RegularFile
} // namespace tarvik
