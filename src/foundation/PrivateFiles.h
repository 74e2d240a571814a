#pragma once

#include <filesystem>
#include <functional>
#include <system_error>

namespace tarvik {

// Folders and files of the app's own data, readable by the rider's account only (0700 and 0600,
// whatever the process umask), and made durably: a new folder's entry is forced into its parent.
namespace PrivateFiles {

// Makes `folder` and its missing parents 0700, forcing each new folder's entry to stable storage
// in its parent. An existing `folder` of this account with wider modes is tightened to 0700; its
// existing parents are left as they are. Reports the first failure in `error`. `sync` forces a
// folder's entries to disk (syncFolder; tests pass their own).
using FolderSync = std::function<void(const std::filesystem::path& folder, std::error_code& error)>;
void createFolder(const std::filesystem::path& folder, std::error_code& error, const FolderSync& sync = {});
// The same, throwing std::filesystem::filesystem_error.
void createFolder(const std::filesystem::path& folder);

// Creates `file` empty with mode 0600 when it is missing (a link is never followed), or tightens
// an existing file of this account to 0600. The folder must exist.
void prepareFile(const std::filesystem::path& file, std::error_code& error);

// Forces the entries of `folder` to stable storage.
void syncFolder(const std::filesystem::path& folder, std::error_code& error);

} // namespace PrivateFiles
} // namespace tarvik
