/*
 * Opens and reads a path only when it leads to a regular file. openForReading opens first and
 * judges the descriptor afterwards, so the thing checked is the thing read. read builds on it and
 * gathers the bytes up to a limit, closing the descriptor on each way out.
 */
#include "foundation/RegularFile.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::RegularFile {

// On success the caller owns the descriptor and has to close it. Links are followed unless
// `extraFlags` forbids it, for instance with O_NOFOLLOW.
int openForReading(const std::filesystem::path& file, std::error_code& error, int extraFlags)
{
    error.clear();
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer that never comes.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | extraFlags);
    if (fd < 0) {
        error = std::error_code(errno, std::generic_category());
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int code = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        error = std::error_code(code, std::generic_category());
        return -1;
    }
    // A regular file never blocks; later reads behave as with a plain open.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::optional<std::string> read(const std::filesystem::path& file, std::size_t limit, std::error_code& error)
{
    const int fd = openForReading(file, error);
    if (fd < 0)
        return std::nullopt;
    // A file already longer than the limit is refused unread.
    if (struct stat status {}; ::fstat(fd, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) > limit) {
        ::close(fd);
        error = std::error_code(EFBIG, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any byte was read; nothing is lost by trying again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Taken before close, which may overwrite errno.
            error = std::error_code(errno, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        // Zero is the end of the file. An empty file therefore gives an empty string, not none.
        if (n == 0)
            break;
        // The file may grow after its size was checked, so the limit is applied to the bytes read
        // as well. With a limit of 100000, a first 65536 bytes pass and a second 65536 would make
        // 131072, which is refused.
        if (bytes.size() + static_cast<std::size_t>(n) > limit) {
            error = std::error_code(EFBIG, std::generic_category());
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace tarvik::RegularFile
