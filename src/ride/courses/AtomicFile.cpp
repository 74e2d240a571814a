/*
 * Replaces a file by filling a temporary one, syncing it, renaming it over the target and then
 * syncing the folder; reading is a plain loop to the end of the file. Temporary owns the
 * descriptor and the name until each is given up, so a throw from fail() on the way cleans up what
 * is left. The order matters: renaming before the fsync could expose a file whose bytes are not
 * yet on disk.
 */
#include "ride/courses/AtomicFile.h"

#include "foundation/Error.h"
#include "foundation/PrivateFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tarvik::AtomicFile {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& file, int error)
{
    throw MessageError("Could not " + what + " " + file.string() + ": " + std::strerror(error));
}

// Closes the descriptor and removes the temporary file unless the rename went through.
struct Temporary {
    int fd = -1;
    std::string path;
    bool renamed = false;

    ~Temporary()
    {
        if (fd >= 0)
            ::close(fd);
        if (!renamed && !path.empty())
            ::unlink(path.c_str());
    }
};

} // namespace

void write(const std::filesystem::path& file, std::string_view bytes,
           const std::function<void(const std::filesystem::path&, std::error_code&)>& syncFolder)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Temporary temporary;
    // The temporary file goes in the target's own folder because rename cannot cross file systems.
    // For course.json the pattern is .course.json.XXXXXX; mkostemp fills in the Xs in place, hence
    // the writable, null-terminated buffer.
    std::string pattern = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    temporary.fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (temporary.fd < 0)
        fail("create a temporary file for", file, errno);
    temporary.path = name.data();

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(temporary.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("write", file, errno);
        }
        // A write may take fewer bytes than asked for; the next round goes on from there.
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(temporary.fd) != 0)
        fail("write", file, errno);
    // Given up before closing, so that the destructor does not close the same number again if
    // close reports an error.
    const int fd = temporary.fd;
    temporary.fd = -1;
    if (::close(fd) != 0)
        fail("write", file, errno);
    if (::rename(temporary.path.c_str(), file.c_str()) != 0)
        fail("replace", file, errno);
    // From here on the temporary name is gone, so a later failure has nothing to remove.
    temporary.renamed = true;

    // The rename itself is only durable once the folder's entry is on disk.
    std::error_code synced;
    if (syncFolder)
        syncFolder(folder, synced);
    else
        PrivateFiles::syncFolder(folder, synced);
    if (synced)
        fail("write", file, synced.value());
}

std::string read(const std::filesystem::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail("read", file, errno);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // close may change errno, so the reason is saved first.
            const int error = errno;
            ::close(fd);
            fail("read", file, error);
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

} // namespace tarvik::AtomicFile
