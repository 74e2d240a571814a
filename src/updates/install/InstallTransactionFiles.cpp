// The file operations the install transaction is built from: durable writes, bounded reads,
// bundle information, directory identity, the journal and the work folder.
#include "updates/install/InstallTransaction.h"

#include "foundation/Uuid.h"
#include "updates/UpdateDigest.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

// Bounds in bytes for the reads below. They are inclusive: a journal of exactly 1048576 bytes is
// read, one byte more is refused.
constexpr std::size_t journalLimit = 1048576;
constexpr std::size_t plistLimit = 1048576;
constexpr std::size_t exchangeLimit = 65536;
constexpr std::size_t trustLimit = 4194304;
// Shared by workDirectory, which builds the name, and removeWork, which deletes nothing without
// it. Folders left under a different prefix would no longer be removed.
constexpr std::string_view workPrefix = ".tarvik-update-";

// Throws, so code after a call does not run: a descriptor without an owner object must be closed
// before calling it.
[[noreturn]] void fail(int code, const fs::path& subject = {})
{
    throw UpdatePosixError(code, subject.string());
}

// Must be called straight after the failed system call, before anything else can change errno. EIO
// stands in when errno is not positive, so an error never carries the code 0.
int systemCode()
{
    return errno > 0 ? errno : EIO;
}

std::string lowerUUID()
{
    std::string text = Uuid::random().toString();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string upperUUID()
{
    std::string text = Uuid::random().toString();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// write may accept fewer bytes than offered, so the loop goes on from where it stopped: if 4096 of
// 1048576 bytes are taken, the next call offers the remaining 1044480. A return of 0 counts as
// failure, so the loop cannot spin.
bool writeAll(int fd, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 1)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Works on the text alone and resolves no links. For "/Applications/tarvik.app/" the normal form
// keeps its trailing slash and so has no file name; the extra parent_path drops the slash, and the
// result is "/Applications" rather than the bundle itself.
fs::path standardParent(const fs::path& path)
{
    fs::path normal = path.lexically_normal();
    if (!normal.has_filename())
        normal = normal.parent_path();
    return normal.parent_path();
}

} // namespace

void InstallTransaction::durableWrite(std::string_view bytes, const fs::path& file)
{
    // The temporary file lies in the destination's own folder, because rename is atomic only
    // within one file system. The random part keeps two writes of the same file apart.
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + "." + upperUUID());
    // O_EXCL makes the open fail rather than reuse an existing entry. Every failure to create the
    // file is reported as EACCES, a missing folder included.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        fail(EACCES, file);
    // One write call: a partly written journal must never be renamed into place.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) {
        ::close(fd);
        ::unlink(temporary.c_str());
        fail(EIO, file);
    }
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // final name on an empty or partial file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        fail(EIO, file);
    }
    // The new file is already in place here, so an EIO from this step does not mean that the old
    // contents are still there.
    syncFolder(file.parent_path());
}

void InstallTransaction::syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        fail(EIO, folder);
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced)
        fail(EIO, folder);
}

std::string InstallTransaction::readRegularFile(const fs::path& file, std::size_t limit)
{
    // O_NOFOLLOW covers just the last part of the path. A link there fails to open and is reported
    // as ENOENT, the same as a missing file.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        fail(ENOENT, file);
    struct stat info {};
    // The open descriptor is examined instead of the path, so the checks apply to the very file
    // that is read. A folder can be opened for reading and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > limit) {
        ::close(fd);
        fail(EINVAL, file);
    }
    std::string bytes;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(block, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > limit) {
            ::close(fd);
            fail(EINVAL, file);
        }
    }
    ::close(fd);
    return bytes;
}

bool InstallTransaction::isTransactionID(std::string_view text)
{
    const auto uuid = Uuid::parse(text);
    if (!uuid)
        return false;
    // One UUID must have one spelling, because the text becomes part of a folder name and two
    // spellings would name two folders.
    return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isupper(c); });
}

std::optional<InstallTransaction::BundleInfo> InstallTransaction::bundleInfo(const fs::path& bundle)
{
    try {
        const Json info = UpdateJSON::decode(readRegularFile(bundle / "Contents" / "Info.plist", plistLimit));
        if (!info.is_object())
            return std::nullopt;
        // A value of another type counts as missing: a CFBundleVersion of 7 is refused where "7"
        // is accepted.
        const auto text = [&](const char* key) -> std::optional<std::string> {
            const auto found = info.find(key);
            if (found == info.end() || !found->is_string())
                return std::nullopt;
            return found->get<std::string>();
        };
        const auto identifier = text("CFBundleIdentifier");
        const auto marketing = text("CFBundleShortVersionString");
        const auto build = text("CFBundleVersion");
        if (!identifier || !marketing || !build)
            return std::nullopt;
        // Both texts go into one version: "2.1.0" with build "7" becomes 2, 1, 0, 7.
        const auto version = UpdateVersion::parse(*marketing, *build);
        if (!version)
            return std::nullopt;
        return BundleInfo {*identifier, *version};
    } catch (const std::exception&) {
        UpdateLog::caught("read bundle info");
        return std::nullopt;
    }
}

// Device and inode stay with a folder when it is renamed, so the identity shows which folder now
// lies under a name. lstat keeps a link to a folder from passing as that folder.
std::optional<InstallTransaction::FileIdentity> InstallTransaction::fileIdentity(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return FileIdentity {static_cast<std::int32_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

bool InstallTransaction::isLink(const fs::path& path)
{
    // False also when the path cannot be examined, so it does not prove that an entry exists.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::optional<bool> InstallTransaction::readOnlyVolume(const fs::path& path)
{
    struct statvfs info {};
    // The parent is asked because that is where entries are created and exchanged; the path itself
    // need not exist.
    if (::statvfs(standardParent(path).c_str(), &info) != 0)
        return std::nullopt;
    return (info.f_flag & ST_RDONLY) != 0;
}

bool InstallTransaction::isReadOnlyVolume(const fs::path& path)
{
    // The helper installs nowhere it cannot tell is writable.
    return readOnlyVolume(path).value_or(true);
}

// Reads from the source's current offset, so the caller must pass a descriptor at the start of the
// file; it also stays the caller's to close.
void InstallTransaction::copyVerified(int source, const fs::path& to, std::int64_t size, std::string_view sha256)
{
    struct stat info {};
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != size)
        fail(EINVAL, to);
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0)
        fail(EEXIST, to);
    // Closes the copy on every way out from here, including the exceptions that fail throws.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer {out};
    UpdateDigest::Stream digest;
    std::vector<char> block(1048576);
    std::int64_t total = 0;
    for (;;) {
        const ssize_t n = ::read(source, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(EIO, to);
        if (n == 0)
            break;
        total += n;
        // Checked before the block is written, so the copy never grows past the expected size:
        // with size 100 and 90 bytes copied, a further read of 20 bytes ends in EFBIG with 90
        // bytes on disk.
        if (total > size)
            fail(EFBIG, to);
        digest.update(block.data(), static_cast<std::size_t>(n));
        if (!writeAll(out, block.data(), static_cast<std::size_t>(n)))
            fail(EIO, to);
    }
    // The total is compared again because the source may have shrunk since fstat. The digest was
    // built from the same blocks that were written, and it is compared as text, so upper-case hex
    // does not match.
    if (total != size || digest.finish() != sha256 || ::fsync(out) != 0)
        fail(EINVAL, to);
}

void InstallTransaction::exchangeEntries(const fs::path& a, const fs::path& b)
{
    // With RENAME_EXCHANGE both entries must exist on the same file system, and neither name is
    // ever absent in between. A plain rename could not swap two filled folders.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) != 0)
        fail(systemCode(), a);
}

bool InstallTransaction::quarantineJournal(std::string_view reason)
{
    // The journal is renamed and not deleted, so its contents are kept. The random part stops a
    // later one from replacing it, and since rename moves a link itself, a dangling link can be
    // set aside too.
    const fs::path aside = env.state / ("journal." + std::string(reason) + "-" + lowerUUID() + ".json");
    return ::rename((env.state / "journal.json").c_str(), aside.c_str()) == 0;
}

std::optional<InstallJournal> InstallTransaction::loadJournal() const
{
    try {
        return InstallJournal::fromJson(UpdateJSON::decode(readRegularFile(env.state / "journal.json", journalLimit)));
    } catch (const std::exception&) {
        // fallback: no journal, or one that does not read: there is no install to finish.
        return std::nullopt;
    }
}

void InstallTransaction::saveJournal(const InstallJournal& journal) const
{
    // The fault name includes the phase, so a test can fail the save of one step, such as
    // "journal.swapping", and let the others through.
    const std::string name = "journal." + std::string(toString(journal.phase));
    if (env.failingWrites.count(name))
        fail(EIO, name);
    durableWrite(UpdateJSON::encode(journal.toJson()), env.state / "journal.json");
}

fs::path InstallTransaction::workDirectory(std::string_view transactionID) const
{
    // The folder lies beside the target, which puts it in the same parent folder as the app. For
    // "/Applications/tarvik.app" it is "/Applications/.tarvik-update-" followed by the ID.
    return standardParent(env.target) / (std::string(workPrefix) + std::string(transactionID));
}

void InstallTransaction::removeWork(const fs::path& folder) const
{
    const fs::path normal = folder.lexically_normal();
    const std::string name = (normal.has_filename() ? normal : normal.parent_path()).filename().string();
    // All three conditions must hold before anything is deleted. Their order matters: substr
    // throws when the name is shorter than the prefix, so the prefix is tested first.
    if (standardParent(folder) != standardParent(env.target) || !name.starts_with(workPrefix) || !isTransactionID(std::string_view(name).substr(workPrefix.size())))
        return;
    // The error_code form keeps a failed deletion from throwing; what could not be deleted stays.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::optional<UpdateInstallResult> InstallTransaction::loadResult(const UpdateExchange& exchange) const
{
    try {
        const Data bytes = exchange.read("install-result.json", exchangeLimit);
        return UpdateInstallResult::fromJson(UpdateJSON::decode(std::string(bytes.begin(), bytes.end())));
    } catch (const std::exception&) {
        // fallback: no result, or one that does not read: none was written for this request.
        return std::nullopt;
    }
}

void InstallTransaction::writeResult(const UpdateInstallResult& result, const UpdateExchange& exchange) const
{
    exchange.write(UpdateJSON::encode(result.toJson()), "install-result.json");
}

std::optional<UpdateTrustState> InstallTransaction::loadTrustState() const
{
    const fs::path file = env.state / "trust.json";
    // Opened once just to learn the reason for a failure, because readRegularFile reports every
    // failed open as ENOENT. A link in this place fails with another code and so gives none, not
    // the empty state.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        // Only a file that is provably not there is the first install through this helper.
        return errno == ENOENT ? std::optional(UpdateTrustState {}) : std::nullopt;
    ::close(fd);
    try {
        return UpdateTrustState::fromJson(json::decode(readRegularFile(file, trustLimit)));
    } catch (const std::exception&) {
        UpdateLog::caught("read trust state");
        return std::nullopt;
    }
}

void InstallTransaction::saveTrustState(const UpdateTrustState& state) const
{
    if (env.failingWrites.count("trust"))
        fail(EIO, "trust");
    durableWrite(json::encode(state.toJson()), env.state / "trust.json");
}

} // namespace tarvik
