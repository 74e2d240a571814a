#pragma once

#include <filesystem>
#include <string_view>

namespace tarvik {

// Where a store that cannot be read is kept for support once a fresh one takes its place.
namespace DamagedFiles {

// Moves `file` with its SQLite companions (-wal, -shm, -journal) to "<file>.damaged-<unix
// time>[-n]" beside it (the companions keep their suffixes after the new name, so SQLite opens
// the copy with its log) and answers the new name. A stale log must never be replayed into the
// fresh file, so a companion that cannot be moved fails the whole step: throws
// std::filesystem::filesystem_error.
std::filesystem::path setAside(const std::filesystem::path& file);

// `file` with `suffix` added to its name, beside it.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// Whether anything stands at `path`, a dangling link included.
bool pathExists(const std::filesystem::path& path);

} // namespace DamagedFiles
} // namespace tarvik
