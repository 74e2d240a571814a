/*
 * Keeps the update records and archives as files below one root folder. Loading reads a whole file
 * through readFile and decodes it; saving encodes a record and hands it to write, which renames a
 * flushed temporary into place. What an unusable file means depends on the record: a trust state
 * that cannot be used throws, while a ready record, rejection list or install result counts as
 * none. The files are the only state the methods share.
 */
#include "updates/exchange/UpdateStore.h"

#include "foundation/DamagedFiles.h"
#include "foundation/PrivateFiles.h"
#include "foundation/RegularFile.h"
#include "foundation/Uuid.h"
#include "updates/UpdateDigest.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateTrustError.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

// The whole file, or none with `error` set. A file longer than `limit` bytes gives EFBIG.
std::optional<std::string> readFile(const fs::path& path, std::size_t limit, int* error = nullptr)
{
    std::error_code failure;
    auto bytes = RegularFile::read(path, limit, failure);
    // `error` is written only on failure, so a caller must not read it after a successful read.
    if (!bytes && error)
        *error = failure.value();
    return bytes;
}

// Bounds the memory one swollen record can take, at 67,108,864 bytes. The install result and the
// small text files use installResultLimit instead.
constexpr std::size_t recordLimit = 64 * 1024 * 1024;

void removeIgnoring(const fs::path& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

void removeEntries(const fs::path& folder, const std::optional<std::string>& keepPrefix)
{
    std::error_code error;
    // The names are collected before anything is removed, because deleting while a
    // directory_iterator runs leaves it unspecified which entries it still returns. A missing
    // folder sets `error` at once and leaves the list empty.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    for (const auto& entry : entries) {
        // starts_with holds for an empty prefix, so that keeps every entry; only nullopt removes
        // them all.
        if (keepPrefix && entry.filename().string().starts_with(*keepPrefix))
            continue;
        removeIgnoring(entry);
    }
}

std::vector<UpdateRejection> readRejections(const fs::path& path)
{
    const auto text = readFile(path, recordLimit);
    if (!text)
        return {};
    try {
        const Json list = UpdateJSON::decode(*text);
        if (!list.is_array())
            return {};
        std::vector<UpdateRejection> rejections;
        // One entry that throws discards the whole list, not just itself, and the next reject then
        // writes a new list over the old file.
        for (const auto& entry : list)
            rejections.push_back(UpdateRejection::fromJson(entry));
        return rejections;
    } catch (const std::exception&) {
        UpdateLog::caught("read update rejections");
        return {};
    }
}

} // namespace

UpdateStore::UpdateStore(fs::path root) : rootPath(std::move(root)) {}

void UpdateStore::prepare() const
{
    // The folder holds downloaded archives and the trust state: the rider's account only.
    PrivateFiles::createFolder(rootPath);
    PrivateFiles::createFolder(downloadsDirectory());
    PrivateFiles::createFolder(readyDirectory());
}

UpdateTrustState UpdateStore::loadTrustState() const
{
    const auto text = readFile(trustStateURL(), recordLimit);
    if (!text) {
        // A failed read alone does not show that the file is missing. Taking a locked or oversized
        // file for a first start would silently drop the stored keyset version and revoked keys,
        // so the empty state needs proof from isAbsent.
        if (isAbsent(trustStateURL()))
            return {};
        throw UpdateTrustError(UpdateTrustError::Kind::unreadableState);
    }
    try {
        return UpdateTrustState::fromJson(json::decode(*text));
    } catch (const std::exception&) {
        throw UpdateTrustError(UpdateTrustError::Kind::unreadableState);
    }
}

void UpdateStore::saveTrustState(const UpdateTrustState& state) const
{
    // Uses json::encode to match the json::decode in loadTrustState; the other JSON records here
    // go through UpdateJSON. Change both sides together.
    write(json::encode(state.toJson()), trustStateURL());
}

std::optional<UpdateReadyRecord> UpdateStore::loadReadyRecord() const
{
    const auto text = readFile(readyRecordURL(), recordLimit);
    if (!text)
        return std::nullopt;
    try {
        auto record = UpdateReadyRecord::fromJson(UpdateJSON::decode(*text));
        // The name is checked on loading, not on saving, because readyArtifactURL joins it to the
        // ready folder unchecked. A refused record stays on disk until it is replaced or
        // forgotten.
        if (!isArtifactFileName(record.fileName, record.release.artifact.sha256))
            return std::nullopt;
        return record;
    } catch (const std::exception&) {
        UpdateLog::caught("read ready update");
        return std::nullopt;
    }
}

void UpdateStore::saveReadyRecord(const UpdateReadyRecord& record) const
{
    write(UpdateJSON::encode(record.toJson()), readyRecordURL());
}

void UpdateStore::forgetReadyRecord() const
{
    std::error_code ignored;
    fs::remove(readyRecordURL(), ignored);
}

void UpdateStore::clearReady() const
{
    // The record goes first, so an interruption between these steps leaves stray files rather than
    // a record whose archive is gone.
    forgetReadyRecord();
    removeEntries(readyDirectory(), std::nullopt);
    removeEntries(downloadsDirectory(), std::nullopt);
}

void UpdateStore::prune(const std::optional<std::string>& prefix) const
{
    removeEntries(readyDirectory(), prefix);
    removeEntries(downloadsDirectory(), prefix);
}

std::optional<UpdateRejection> UpdateStore::rejection(std::string_view sha256, Date now, double lifetime) const
{
    for (const auto& entry : readRejections(rejectionsURL())) {
        // An entry dated after `now` gives a negative age, which is below a positive lifetime, so
        // it still counts. With a lifetime of 604800, an age of 518400 matches and one of 691200
        // does not.
        if (entry.sha256 == sha256 && now.secondsSince(entry.rejectedAt) < lifetime)
            return entry;
    }
    return std::nullopt;
}

void UpdateStore::reject(std::string_view sha256, std::string_view problem, Date at) const
{
    auto list = readRejections(rejectionsURL());
    // Dropping the old entry before appending keeps one entry per digest and moves a repeated one
    // to the end, where it is the last to be pushed out.
    std::erase_if(list, [&](const UpdateRejection& entry) { return entry.sha256 == sha256; });
    list.push_back({std::string(sha256), std::string(problem), at});
    // The oldest entries are at the front: with 21 in the list, end() - 20 points at the second
    // and only the first is erased.
    if (list.size() > 20)
        list.erase(list.begin(), list.end() - 20);
    try {
        Json json = Json::array();
        for (const auto& entry : list)
            json.push_back(entry.toJson());
        write(UpdateJSON::encode(json), rejectionsURL());
    } catch (const std::exception&) {
        UpdateLog::caught("keep the update rejections");
        // A rejection that cannot be kept only means the archive may be fetched again.
    }
}

// Reading can change the folder: a file that was read but does not decode is moved aside. One that
// is missing or over the limit gives none and stays as it is.
std::optional<UpdateInstallResult> UpdateStore::loadInstallResult() const
{
    const auto text = readFile(installResultURL(), installResultLimit);
    if (!text)
        return std::nullopt;
    try {
        return UpdateInstallResult::fromJson(UpdateJSON::decode(*text));
    } catch (const std::exception& error) {
        // Set aside once for support, so the next launch neither reads nor reports it again.
        const std::string name = installResultURL().filename().string();
        // Moving the file can fail too. That is caught here, so a filesystem error from it becomes
        // a log line and the caller still gets none.
        try {
            const auto aside = DamagedFiles::setAside(installResultURL());
            UpdateLog::error("\"" + name + "\" could not be read (" + error.what() + "); set aside as \"" + aside.filename().string() + "\"");
        } catch (const fs::filesystem_error& moving) {
            UpdateLog::error("\"" + name + "\" could not be read (" + error.what() + "); it could not be set aside: " + moving.code().message());
        }
        return std::nullopt;
    }
}

std::optional<std::string> UpdateStore::loadRefusedLocation() const
{
    return readFile(refusedLocationURL(), installResultLimit);
}

std::optional<std::string> UpdateStore::loadRefusedResult() const
{
    return readFile(refusedResultURL(), installResultLimit);
}

void UpdateStore::saveInstallResult(const UpdateInstallResult& result) const
{
    write(UpdateJSON::encode(result.toJson()), installResultURL());
}

void UpdateStore::clearInstallResult() const
{
    std::error_code ignored;
    fs::remove(installResultURL(), ignored);
}

std::optional<UpdateInstallResult> UpdateStore::unreportedInstallResult() const
{
    auto result = loadInstallResult();
    if (!result)
        return std::nullopt;
    const auto reported = readFile(reportedResultURL(), installResultLimit);
    // The stored text is compared whole with the nonce, so it must be written without a newline,
    // as markInstallResultReported does. A missing marker leaves the result unreported.
    if (reported && *reported == result->nonce)
        return std::nullopt;
    return result;
}

void UpdateStore::markInstallResultReported(const UpdateInstallResult& result) const
{
    try {
        write(result.nonce, reportedResultURL());
    } catch (const std::exception&) {
        UpdateLog::caught("mark the install result reported");
        // Reported again at the next launch.
    }
}

void UpdateStore::write(const Data& bytes, const fs::path& to) const
{
    write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), to);
}

void UpdateStore::write(std::string_view bytes, const fs::path& to) const
{
    const fs::path folder = to.parent_path();
    PrivateFiles::createFolder(folder);
    // The temporary sits in the target's own folder because rename is atomic only within one file
    // system. The random part keeps two writes to the same target from sharing a temporary.
    const fs::path temporary = folder / ("." + to.filename().string() + "." + Uuid::random().toString() + ".tmp");
    // Always throws. The code comes in as an argument, so errno is read before unlink can change
    // it.
    const auto fail = [&](int code) {
        ::unlink(temporary.c_str());
        throw fs::filesystem_error("write", to, std::error_code(code, std::generic_category()));
    };
    // O_EXCL makes open fail if the name is already taken. That failure throws without unlinking,
    // since this call created nothing.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw fs::filesystem_error("write", to, std::error_code(errno, std::generic_category()));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // write may take only part of the bytes, so the loop goes on from `done`. A return of 0
        // sets no errno and would otherwise loop forever, so it is reported as EIO.
        if (n <= 0) {
            const int code = n < 0 ? errno : EIO;
            ::close(fd);
            fail(code);
        }
        done += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the rename; otherwise a power loss could leave the
    // new name on an empty or partial file.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        fail(code);
    }
    ::close(fd);
    if (::rename(temporary.c_str(), to.c_str()) != 0)
        fail(errno);
    // Flushing the folder makes the rename itself durable. The new file is already in place by
    // now, so a failure here is not reported.
    const int folderFD = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFD >= 0) {
        ::fsync(folderFD);
        ::close(folderFD);
    }
}

fs::path UpdateStore::defaultRoot()
{
    // The app's private data folder, as the rest of the app finds it: $XDG_DATA_HOME/tarvik, or
    // ~/.local/share/tarvik.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Testing the first character rejects an empty value and a relative path together. A value of
    // /data gives /data/tarvik/tarvik Updates.
    if (dataHome && *dataHome == '/')
        return fs::path(dataHome) / "tarvik" / "tarvik Updates";
    const char* home = std::getenv("HOME");
    if (home && *home == '/')
        return fs::path(home) / ".local" / "share" / "tarvik" / "tarvik Updates";
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    return (error ? fs::path("/tmp") : temporary) / "tarvik Updates";
}

bool UpdateStore::isAbsent(const fs::path& file)
{
    const fs::path path = file.lexically_normal();
    std::vector<fs::path> components(path.begin(), path.end());
    while (!components.empty() && components.back().empty())
        components.pop_back();
    // The root, or a lone relative name, has no parent left to list. This ends the recursion with
    // the cautious answer.
    if (components.size() < 2)
        return false;
    const fs::path parent = path.parent_path();
    std::error_code error;
    fs::directory_iterator it(parent, error);
    // The parent cannot be listed, either because it is missing or because access is denied.
    // Asking whether the parent is absent tells these apart: for /r/a/b with no "a", listing /r/a
    // fails, then /r is listed without "a" and the answer is true.
    if (error)
        return isAbsent(parent);
    const auto name = components.back();
    for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
        if (it->path().filename() == name)
            return false;
    }
    // A listing cut short cannot prove absence.
    return !error;
}

bool UpdateStore::isArtifactFileName(std::string_view name, std::string_view sha256)
{
    if (!UpdateDigest::isSHA256Hex(sha256) || !name.starts_with(sha256))
        return false;
    const auto rest = name.substr(sha256.size());
    // Comparing the whole remainder, case included, leaves no room for a path separator or a
    // second suffix after the digest.
    return rest == ".zip" || rest == ".msix";
}

} // namespace tarvik
