/*
 * Opens a folder once and then works on the files in it relative to that descriptor, so a path
 * component swapped later cannot lead the work elsewhere. The open functions return the object
 * that owns the descriptor, and names passed to its methods must be plain, without a path.
 * Contents are written to a temporary file that is renamed over the target, so a reader finds
 * either the old or the new content. The lock-file methods work together: openLockFile opens or
 * creates the file, damagedLockFile tells what stands in its place, and isLockFile confirms a
 * descriptor after locking.
 */
#include "updates/exchange/UpdateExchange.h"

#include "foundation/Uuid.h"
#include "updates/exchange/UpdatePosixError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

// O_NOFOLLOW covers only the last component of the path it is given, which is why the open with a
// root goes down one folder at a time.
constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

[[noreturn]] void fail(int code, std::string subject = {})
{
    throw UpdatePosixError(code, std::move(subject));
}

// The system's code, or `fallback` when the call left none.
int systemCode(int fallback)
{
    return errno > 0 ? errno : fallback;
}

std::vector<std::string> components(const fs::path& path)
{
    std::vector<std::string> parts;
    // Normalising resolves dots in the text alone: /a/b/../c gives the parts /, a and c. The empty
    // part that a trailing slash leaves is skipped, so /a/ and /a compare equal.
    for (const auto& part : path.lexically_normal()) {
        if (!part.empty())
            parts.push_back(part.string());
    }
    while (parts.size() > 1 && parts.back().empty())
        parts.pop_back();
    return parts;
}

bool isOwnLockFile(const struct stat& info)
{
    // A second link would let the same file be reached under another name, so the link count must
    // be exactly 1.
    return S_ISREG(info.st_mode) && info.st_nlink == 1 && info.st_uid == ::geteuid();
}

} // namespace

UpdateExchange::~UpdateExchange()
{
    if (fd >= 0)
        ::close(fd);
}

std::unique_ptr<UpdateExchange> UpdateExchange::open(const fs::path& root, const fs::path& path)
{
    const auto rootParts = components(root);
    const auto pathParts = components(path);
    // The path has to lie strictly below the root. For root /a and path /a/b/c, the parts / and a
    // must match, and b and c are then opened in turn; a path equal to the root is refused.
    if (pathParts.size() <= rootParts.size())
        fail(EINVAL, path.string());
    for (std::size_t i = 0; i < rootParts.size(); ++i) {
        if (rootParts[i] != pathParts[i])
            fail(EINVAL, path.string());
    }
    // The root's own last component must be a real folder too: O_NOFOLLOW applies to it.
    int current = ::open(root.lexically_normal().c_str(), folderFlags);
    if (current < 0)
        fail(systemCode(EIO), root.string());
    for (std::size_t i = rootParts.size(); i < pathParts.size(); ++i) {
        // A relative path can keep leading ".." parts even after normalising, so each name is
        // checked before it is opened.
        if (!isPlainName(pathParts[i])) {
            ::close(current);
            fail(EINVAL, path.string());
        }
        const int next = ::openat(current, pathParts[i].c_str(), folderFlags);
        // errno is taken before close can overwrite it. After a successful open the value means
        // nothing and is not used.
        const int code = systemCode(EIO);
        ::close(current);
        if (next < 0)
            fail(code, path.string());
        current = next;
    }
    return std::unique_ptr<UpdateExchange>(new UpdateExchange(current));
}

std::unique_ptr<UpdateExchange> UpdateExchange::open(const fs::path& directory)
{
    const int folder = ::open(directory.lexically_normal().c_str(), folderFlags);
    if (folder < 0)
        fail(systemCode(EIO), directory.string());
    return std::unique_ptr<UpdateExchange>(new UpdateExchange(folder));
}

bool UpdateExchange::isPlainName(std::string_view name)
{
    // A slash would lead out of the folder, and a zero byte would end the name early once it is
    // passed as a C string, so another name than the one checked would be opened.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

int UpdateExchange::openRegularFile(std::string_view name, std::optional<std::string_view> in, int flags) const
{
    if (!isPlainName(name))
        fail(EINVAL, std::string(name));
    int folder = fd;
    if (in) {
        if (!isPlainName(*in))
            fail(EINVAL, std::string(*in));
        folder = ::openat(fd, std::string(*in).c_str(), folderFlags);
        if (folder < 0)
            fail(systemCode(ENOENT), std::string(*in));
    }
    // The object's own descriptor must stay open for later calls, so only a subfolder opened here
    // is closed.
    const auto closeFolder = [&] {
        if (folder != fd)
            ::close(folder);
    };
    // Non-blocking, so a pipe in a record's place is refused below instead of waited on.
    const int file = ::openat(folder, std::string(name).c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        const int code = systemCode(ENOENT);
        closeFolder();
        fail(code, std::string(name));
    }
    struct stat info {};
    // The type is asked of the open descriptor, not of the name, so what was checked is also what
    // gets read.
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        closeFolder();
        fail(EINVAL, std::string(name));
    }
    closeFolder();
    return file;
}

Data UpdateExchange::read(std::string_view name, std::size_t limit) const
{
    const int file = openRegularFile(name, std::nullopt, O_RDONLY);
    struct stat info {};
    // A file already too large is refused before any of it is read; one of exactly limit bytes is
    // accepted.
    if (::fstat(file, &info) != 0 || static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(file);
        fail(EFBIG, std::string(name));
    }
    Data bytes;
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = systemCode(EIO);
            ::close(file);
            fail(code, std::string(name));
        }
        if (n == 0)
            break;
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            ::close(file);
            fail(EFBIG, std::string(name));
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(file);
    return bytes;
}

void UpdateExchange::write(const Data& bytes, std::string_view name) const
{
    write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

void UpdateExchange::write(std::string_view bytes, std::string_view name) const
{
    if (!isPlainName(name))
        fail(EINVAL, std::string(name));
    const std::string target(name);
    // The random suffix keeps concurrent writers apart, and O_EXCL fails instead of reusing an
    // existing file. The temporary is in the target's own folder so that the rename can replace
    // the target in one step.
    const std::string temporary = target + "." + Uuid::random().toString();
    const int file = ::openat(fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        fail(systemCode(EACCES), target);
    bool written = true;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked, so the next one goes on from done. A return of
        // 0 counts as failure, or the loop might never end.
        const ssize_t n = ::write(file, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    // The contents have to reach the disk before the rename, or a crash could leave the target's
    // name on an incomplete file.
    if (written && ::fsync(file) != 0)
        written = false;
    if (::close(file) != 0)
        written = false;
    if (written && ::renameat(fd, temporary.c_str(), fd, target.c_str()) != 0)
        written = false;
    // Since the rename comes last, the target still has its old content on this path and only the
    // temporary has to go.
    if (!written) {
        ::unlinkat(fd, temporary.c_str(), 0);
        fail(EIO, target);
    }
    ::fsync(fd);
}

void UpdateExchange::remove(std::string_view name) const
{
    // Without AT_REMOVEDIR a folder of that name stays. The result is not looked at, so removing a
    // missing file does nothing.
    if (isPlainName(name))
        ::unlinkat(fd, std::string(name).c_str(), 0);
}

std::string UpdateExchange::setAside(std::string_view name) const
{
    if (!isPlainName(name))
        fail(EINVAL, std::string(name));
    const std::string from(name);
    // launch.json becomes launch.json.damaged- followed by a UUID, so something set aside earlier
    // is not overwritten by the rename.
    const std::string aside = from + ".damaged-" + Uuid::random().toString();
    // A rename does not open what it moves, so it works for a folder or a pipe too, and it moves a
    // link itself, not the link's target.
    if (::renameat(fd, from.c_str(), fd, aside.c_str()) != 0)
        fail(systemCode(EIO), from);
    ::fsync(fd);
    return aside;
}

std::optional<std::string> UpdateExchange::damagedLockFile() const
{
    struct stat info {};
    if (::fstatat(fd, lockFileName, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISFIFO(info.st_mode))
        return "a pipe";
    if (S_ISLNK(info.st_mode))
        return "a link";
    if (!S_ISREG(info.st_mode))
        return "not a file";
    if (info.st_uid != ::geteuid())
        return "another user's file";
    // Our own file with another link is not reported as damaged, so the caller leaves it in place
    // and gives up.
    if (info.st_nlink != 1)
        return std::nullopt;
    // A trial open without O_CREAT: if it succeeds the file is usable and there is no cause to
    // report.
    const int file = ::openat(fd, lockFileName, O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (file < 0)
        return "a file that cannot be opened (" + UpdatePosixError(systemCode(EACCES)).description() + ")";
    ::close(file);
    return std::nullopt;
}

int UpdateExchange::openLockFile() const
{
    struct stat info {};
    // The name is looked at first so that a pipe or another user's file is turned down before it
    // is opened. A missing file is fine, as the open below creates it.
    if (::fstatat(fd, lockFileName, &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!isOwnLockFile(info))
            fail(EINVAL, lockFileName);
    } else if (errno != ENOENT) {
        fail(systemCode(EIO), lockFileName);
    }
    const int file = ::openat(fd, lockFileName, O_RDWR | O_NONBLOCK | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        fail(systemCode(EACCES), lockFileName);
    // The name may have come to stand for another file since the first look, so the same
    // conditions are checked on what was really opened.
    if (::fstat(file, &info) != 0 || !isOwnLockFile(info)) {
        ::close(file);
        fail(EINVAL, lockFileName);
    }
    return file;
}

bool UpdateExchange::isLockFile(int descriptor) const
{
    struct stat named {};
    struct stat held {};
    if (::fstatat(fd, lockFileName, &named, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(descriptor, &held) != 0)
        return false;
    // Inode numbers are unique only within one file system, so the device has to match too. False
    // tells the caller that its lock is on a file others no longer find by name or may not use,
    // and that it has to open the lock file again.
    return named.st_dev == held.st_dev && named.st_ino == held.st_ino && isOwnLockFile(held);
}

} // namespace tarvik
