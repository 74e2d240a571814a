#pragma once

#include "foundation/Data.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The app's update exchange folder as both programs touch it: one open descriptor of the folder,
// reached one component at a time without following links, and every operation names one plain
// entry relative to it, so nothing outside the folder can be read, written, replaced or locked
// through it. Failures throw UpdatePosixError with the code the operation fixes.
class UpdateExchange {
public:
    UpdateExchange(const UpdateExchange&) = delete;
    UpdateExchange& operator=(const UpdateExchange&) = delete;
    ~UpdateExchange();

    // `path` must lie strictly below `root`; the last component of the root and every component
    // below it must be real folders (EINVAL otherwise, or the system's code).
    static std::unique_ptr<UpdateExchange> open(const std::filesystem::path& root, const std::filesystem::path& path);
    // The folder itself, by its normalised path.
    static std::unique_ptr<UpdateExchange> open(const std::filesystem::path& directory);

    // Not empty, not "." or "..", no "/" and no NUL.
    static bool isPlainName(std::string_view name);

    int descriptor() const { return fd; }

    // A regular file `name` (in the subfolder `in`, when given) opened with `flags`, never
    // following a link. The caller owns the descriptor.
    int openRegularFile(std::string_view name, std::optional<std::string_view> in, int flags) const;
    // The whole file; EFBIG when it is larger than `limit` bytes.
    Data read(std::string_view name, std::size_t limit) const;
    // A durable replacement: a 0600 temporary written, flushed and renamed over `name`, then the
    // folder flushed. EIO when writing, flushing or renaming fails; the old file stays.
    void write(const Data& bytes, std::string_view name) const;
    void write(std::string_view bytes, std::string_view name) const;
    // Unlinks `name`; never fails.
    void remove(std::string_view name) const;
    // Moves `name` (never followed, whatever it is) aside as "<name>.damaged-<uuid>" in the folder
    // and answers the new name; kept for support, never read again.
    std::string setAside(std::string_view name) const;

    // "launch.lock", created 0600 when missing; refused (EINVAL) unless it is a regular file with
    // one link owned by this user. The caller owns the descriptor.
    int openLockFile() const;
    // What stands at "launch.lock" in a lock file's place, in a few words ("a folder", "a pipe",
    // ...), when a fresh lock file may take its place: anything but a regular file, another user's
    // file or one this process cannot open. None when it is missing or usable, and for a file with
    // a second link, which is refused rather than replaced.
    std::optional<std::string> damagedLockFile() const;
    // The descriptor is still the folder's "launch.lock" (same device and inode, one link, ours).
    bool isLockFile(int descriptor) const;

    static constexpr const char* lockFileName = "launch.lock";

private:
    explicit UpdateExchange(int fd) : fd(fd) {}

    int fd;
};

} // namespace tarvik
