// Extraction of a release archive that preflight accepted. libarchive only reads the archive;
// every file, folder and link is made here, relative to the open extraction folder, one component
// at a time without following links, so no entry can land outside it whatever it is called.
#include "updates/install/UpdateArchiveCheck.h"

#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string_view>
#include <vector>

namespace tarvik::UpdateArchiveCheck {

namespace fs = std::filesystem;
using Kind = Failure::Kind;

namespace {

struct Descriptor {
    int fd = -1;
    explicit Descriptor(int fd) : fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

std::vector<std::string> components(std::string_view name)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto slash = name.find('/', start);
        pieces.emplace_back(name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return pieces;
        start = slash + 1;
    }
}

// The folder `name` below `parent`, made when missing (archives often leave folder entries out).
// A link or a file in its place is refused: nothing is ever written through a link.
int openFolder(int parent, const std::string& name, const std::string& entry)
{
    if (::mkdirat(parent, name.c_str(), 0700) != 0 && errno != EEXIST)
        throw Failure(Kind::unreadable, entry);
    const int fd = ::openat(parent, name.c_str(), folderFlags);
    if (fd < 0)
        throw Failure(errno == ELOOP || errno == ENOTDIR ? Kind::throughSymlink : Kind::unreadable, entry);
    return fd;
}

// A link's target must stay inside the app folder read as text; the real-path check after
// extraction settles the rest.
void checkLinkTarget(const std::vector<std::string>& path, std::string_view target, const std::string& entry)
{
    if (target.empty() || target.front() == '/')
        throw Failure(Kind::escapingLink, entry);
    std::size_t depth = path.size() - 1; // the link's own folder, below the archive's top
    for (const auto& piece : components(target)) {
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            if (depth <= 1)
                throw Failure(Kind::escapingLink, entry);
            --depth;
        } else {
            ++depth;
        }
    }
}

void syncDescriptor(int fd, const std::string& entry)
{
    if (::fsync(fd) != 0)
        throw Failure(Kind::unreadable, entry);
}

} // namespace

void extract(const fs::path& zipAt, const std::string& appName, const fs::path& into)
{
    const std::unique_ptr<archive, decltype(&archive_read_free)> reader(archive_read_new(), archive_read_free);
    if (!reader)
        throw Failure(Kind::unreadable);
    // The seekable reader goes by the central directory, as preflight did.
    archive_read_support_format_zip_seekable(reader.get());
    if (archive_read_open_filename(reader.get(), zipAt.c_str(), 65536) != ARCHIVE_OK)
        throw Failure(Kind::notZip);
    const Descriptor top(::open(into.c_str(), folderFlags));
    if (top.fd < 0)
        throw Failure(Kind::unreadable);

    std::uint64_t total = 0;
    std::vector<char> block(1048576);
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status != ARCHIVE_OK)
            throw Failure(Kind::unreadable);
        const char* utf8 = archive_entry_pathname_utf8(entry);
        if (!utf8)
            throw Failure(Kind::badName, "<non-UTF-8>");
        const std::string name = utf8;
        const auto type = archive_entry_filetype(entry);
        // The same name rules as preflight, again at the moment of writing.
        std::string_view working = name;
        if (type == AE_IFDIR && working.ends_with('/'))
            working.remove_suffix(1);
        if (working.empty() || working.front() == '/')
            throw Failure(Kind::badName, name);
        const auto path = components(working);
        for (const auto& piece : path) {
            if (piece.empty() || piece == "." || piece == "..")
                throw Failure(Kind::badName, name);
        }
        if (path.front() != appName)
            throw Failure(Kind::outsideBundle, name);
        if (archive_entry_hardlink(entry))
            throw Failure(Kind::badType, name);

        // Walk to the entry's folder; the top-level folder itself is path.front().
        std::vector<std::unique_ptr<Descriptor>> folders;
        int parent = top.fd;
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            folders.push_back(std::make_unique<Descriptor>(openFolder(parent, path[i], name)));
            parent = folders.back()->fd;
        }
        const std::string& leaf = path.back();
        const mode_t mode = archive_entry_perm(entry) & 0777;

        if (type == AE_IFDIR) {
            const Descriptor folder(openFolder(parent, leaf, name));
            // The owner keeps the right to fill it; nothing set-ID or sticky.
            if (::fchmod(folder.fd, mode | 0700) != 0)
                throw Failure(Kind::unreadable, name);
        } else if (type == AE_IFREG) {
            const Descriptor file(::openat(parent, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (file.fd < 0)
                throw Failure(errno == EEXIST ? Kind::duplicate : Kind::unreadable, name);
            const std::uint64_t declared = archive_entry_size_is_set(entry) ? static_cast<std::uint64_t>(archive_entry_size(entry)) : 0;
            std::uint64_t written = 0;
            for (;;) {
                const la_ssize_t n = archive_read_data(reader.get(), block.data(), block.size());
                if (n < 0)
                    throw Failure(Kind::unreadable, name);
                if (n == 0)
                    break;
                written += static_cast<std::uint64_t>(n);
                total += static_cast<std::uint64_t>(n);
                // Data that inflates past what the directory declared is a size bomb.
                if (written > declared || total > sizeLimit)
                    throw Failure(Kind::tooLarge);
                for (la_ssize_t done = 0; done < n;) {
                    const ssize_t put = ::write(file.fd, block.data() + done, static_cast<std::size_t>(n - done));
                    if (put < 1)
                        throw Failure(Kind::unreadable, name);
                    done += put;
                }
            }
            if (::fchmod(file.fd, mode | 0600) != 0)
                throw Failure(Kind::unreadable, name);
            syncDescriptor(file.fd, name);
        } else if (type == AE_IFLNK) {
            if (path.size() < 2)
                throw Failure(Kind::badType, name);
            const char* target = archive_entry_symlink_utf8(entry);
            if (!target)
                throw Failure(Kind::escapingLink, name);
            checkLinkTarget(path, target, name);
            if (::symlinkat(target, parent, leaf.c_str()) != 0)
                throw Failure(errno == EEXIST ? Kind::duplicate : Kind::unreadable, name);
        } else {
            throw Failure(Kind::badType, name);
        }
        syncDescriptor(parent, name);
    }
    syncDescriptor(top.fd, appName);
}

} // namespace tarvik::UpdateArchiveCheck
