/*
 * Creates folders and files closed to other accounts and forces new folder entries to disk.
 * createFolder climbs from its target to the nearest level that exists, makes the missing levels
 * downward with a sync of the parent after each, then checks and tightens the target itself.
 * prepareFile does its checks and its change of mode on one open descriptor. The functions that
 * take an error_code clear it first and stop at the first failure; the throwing createFolder wraps
 * the other one.
 */
#include "foundation/PrivateFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tarvik::PrivateFiles {

namespace {

constexpr mode_t folderMode = 0700;
constexpr mode_t fileMode = 0600;

// Reads errno, so it has to run before any other call, close included, that may overwrite it.
std::error_code lastError() { return {errno, std::generic_category()}; }

} // namespace

void syncFolder(const std::filesystem::path& folder, std::error_code& error)
{
    error.clear();
    // An empty path stands for the current folder. O_DIRECTORY makes the open fail on anything
    // that is not a folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = lastError();
        return;
    }
    while (::fsync(fd) != 0) {
        if (errno == EINTR)
            continue;
        error = lastError();
        break;
    }
    ::close(fd);
}

void createFolder(const std::filesystem::path& folder, std::error_code& error, const FolderSync& sync)
{
    error.clear();
    if (folder.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    std::filesystem::path target = folder.lexically_normal();
    // The root has no file name either, but it is its own parent and so stays whole.
    if (!target.has_filename() && target.has_parent_path() && target.parent_path() != target)
        target = target.parent_path(); // "a/b/" names "a/b"
    // The missing levels, outermost first.
    std::vector<std::filesystem::path> missing;
    // With only "a" present, a target of "a/b/c" leaves "a/b" and "a/b/c" in the list. stat
    // follows links, so a link to a folder counts as a folder.
    for (std::filesystem::path level = target;; level = level.parent_path()) {
        struct stat status {};
        if (::stat(level.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                error = std::make_error_code(std::errc::not_a_directory);
                return;
            }
            break;
        }
        // Only ENOENT means a missing level. Any other failure, such as a file in the middle of
        // the path, ends the call before a folder is made.
        if (errno != ENOENT) {
            error = lastError();
            return;
        }
        missing.insert(missing.begin(), level);
        // A relative path ends at its first name, an absolute one at the root.
        if (!level.has_parent_path() || level.parent_path() == level)
            break;
    }
    for (const auto& level : missing) {
        // The umask can only take bits away from 0700, so group and others get none even for a
        // moment.
        if (::mkdir(level.c_str(), folderMode) != 0) {
            // EEXIST may also mean that a file has appeared there; the next mkdir or the check of
            // the target below reports that.
            if (errno != EEXIST) {
                error = lastError();
                return;
            }
            continue; // made by someone else meanwhile
        }
        // Without its entry in the parent on disk, the folder (and the first file put into it)
        // can vanish with a power cut.
        const auto parent = level.has_parent_path() ? level.parent_path() : std::filesystem::path(".");
        if (sync)
            sync(parent, error);
        else
            syncFolder(parent, error);
        if (error)
            return;
    }
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) {
        error = lastError();
        return;
    }
    if (!S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::not_a_directory);
        return;
    }
    // 0755 & 077 is 055, so such a folder is tightened. A folder of another account is left as it
    // is, without an error.
    if ((status.st_mode & 077) != 0 && status.st_uid == ::geteuid() && ::chmod(target.c_str(), folderMode) != 0)
        error = lastError();
}

void createFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    createFolder(folder, error);
    if (error)
        throw std::filesystem::filesystem_error("Could not create the folder", folder, error);
}

void prepareFile(const std::filesystem::path& file, std::error_code& error)
{
    error.clear();
    // Without O_TRUNC an existing file keeps its contents. O_NOFOLLOW refuses a link in the last
    // part of the path only, and O_NONBLOCK keeps a special file from holding up the open.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, fileMode);
    if (fd < 0) {
        error = lastError();
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        error = lastError();
        ::close(fd);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        ::close(fd);
        return;
    }
    // Changing the mode through the descriptor hits the very file that was checked, even if the
    // name now leads elsewhere.
    if ((status.st_mode & 077) != 0 && status.st_uid == ::geteuid() && ::fchmod(fd, fileMode) != 0)
        error = lastError();
    ::close(fd);
}

} // namespace tarvik::PrivateFiles
