/*
 * Turns failing POSIX file calls into exceptions built from errno. Short writes are continued
 * until the whole span is written, and interrupted write, fsync and ftruncate calls on a handle
 * are repeated. The class keeps no state of its own: the position belongs to the descriptor, so
 * one shared instance is enough.
 */
#include "ride/recording/RideFileIO.h"

#include "ride/recording/RideFileSystemError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tarvik {

namespace {

// Must run straight after the failing call, since another library call in between may replace
// errno.
[[noreturn]] void failWithErrno()
{
    throw RideFileSystemError::fromErrno(errno);
}

class PosixRideFileIO final : public RideFileIO {
public:
    int createNew(const std::filesystem::path& file) override
    {
        // O_EXCL makes an existing name fail instead of being opened; mode 0600 gives access to
        // the owner alone.
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            failWithErrno();
        return fd;
    }

    int openForWriting(const std::filesystem::path& file) override
    {
        // Neither creates nor empties: a missing file fails, and writing starts at byte 0 unless
        // the caller seeks.
        int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            failWithErrno();
        return fd;
    }

    void write(int handle, std::span<const std::uint8_t> bytes) override
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // One call may take fewer bytes than offered: if 40 of 63 go out, the next round
            // offers the other 23.
            ssize_t n = ::write(handle, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                failWithErrno();
            }
            done += static_cast<std::size_t>(n);
        }
    }

    void sync(int handle) override
    {
        while (::fsync(handle) != 0) {
            if (errno != EINTR)
                failWithErrno();
        }
    }

    std::int64_t offset(int handle) override { return seekTo(handle, 0, SEEK_CUR); }
    std::int64_t seekToEnd(int handle) override { return seekTo(handle, 0, SEEK_END); }
    void seek(int handle, std::int64_t offset) override { seekTo(handle, offset, SEEK_SET); }

    void truncate(int handle, std::int64_t length) override
    {
        // ftruncate leaves the file position where it was, so a caller that cuts must also seek.
        while (::ftruncate(handle, static_cast<off_t>(length)) != 0) {
            if (errno != EINTR)
                failWithErrno();
        }
    }

    void close(int handle) override
    {
        // The descriptor is gone after close whatever it reports; EINTR is not retried.
        if (::close(handle) != 0 && errno != EINTR)
            failWithErrno();
    }

    void syncFolder(const std::filesystem::path& folder) override
    {
        int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            failWithErrno();
        int result = ::fsync(fd);
        // Kept before close, which may set errno itself.
        int error = errno;
        ::close(fd);
        if (result != 0)
            throw RideFileSystemError::fromErrno(error);
    }

private:
    static std::int64_t seekTo(int handle, std::int64_t offset, int whence)
    {
        off_t result = ::lseek(handle, static_cast<off_t>(offset), whence);
        if (result < 0)
            failWithErrno();
        return static_cast<std::int64_t>(result);
    }
};

} // namespace

std::shared_ptr<RideFileIO> RideFileIO::posix()
{
    static const auto shared = std::make_shared<PosixRideFileIO>();
    return shared;
}

} // namespace tarvik
