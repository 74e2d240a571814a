/*
 * Carries an update from one run of the app to the next through files in the UpdateStore. At quit,
 * request() builds the order, and writeRequest() and writeHandoff() put it and the hand-off file
 * on disk. At launch, decideLaunch() turns the lock's outcome and the program check into going on,
 * handing over or refusing, and disarmRequest() settles a request that is still lying there. The
 * nonce ties a request to its install result. Records that are missing or damaged count as absent,
 * so they do not stop a launch.
 */
#include "updates/exchange/InstallHandoff.h"

#include "foundation/RegularFile.h"
#include "foundation/Uuid.h"
#include "updates/LaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/UpdateStore.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik::InstallHandoff {

namespace fs = std::filesystem;
using LaunchInterlock::LockOutcome;
using LaunchInterlock::Refusal;

namespace {

constexpr std::size_t recordLimit = 1024 * 1024;

// The whole record, or none when it is missing or cannot be read. A folder, a pipe or anything
// else in the record's place is set aside once, so that it neither stops this launch nor keeps
// the next record from being written.
std::optional<std::string> readWhole(const fs::path& path)
{
    std::error_code error;
    auto text = RegularFile::read(path, recordLimit, error);
    // A missing record is an ordinary case and is not logged. An error other than this one and the
    // two tested next also gives none, and leaves the file where it is.
    if (text || error == std::errc::no_such_file_or_directory)
        return text;
    if (error == std::errc::is_a_directory || error == std::errc::invalid_argument) {
        // The new name stays in the same folder and starts with the old one, as in
        // "launch.json.damaged-" and a random id, so earlier files set aside are not overwritten.
        const fs::path aside = path.parent_path() / (path.filename().string() + ".damaged-" + Uuid::random().toString());
        std::error_code moved;
        fs::rename(path, aside, moved);
        UpdateLog::error("\"" + path.filename().string() + "\" is not a file (" + error.message() + ")" + (moved ? "; it could not be moved aside: " + moved.message() : "; moved aside as \"" + aside.filename().string() + "\""));
    }
    return std::nullopt;
}

} // namespace

// The lock comes first: without it the program check is not even looked at. With it, an unreadable
// identity refuses, and a replaced program hands over once: `relaunched` false gives HandOver,
// true gives stillReplaced.
LaunchDecision decideLaunch(LockOutcome outcome, std::optional<bool> executableMatches, bool relaunched)
{
    switch (outcome) {
    case LockOutcome::timedOut:
        return Refusal::installInProgress;
    case LockOutcome::lockFailed:
        return Refusal::lockUnavailable;
    case LockOutcome::acquired:
        break;
    }
    if (!executableMatches)
        return Refusal::identityUnknown;
    if (!*executableMatches)
        return relaunched ? LaunchDecision(Refusal::stillReplaced) : LaunchDecision(HandOver {});
    return GoOn {};
}

std::optional<std::string> unusableFolder(const fs::path& folder)
{
    fs::path prefix;
    // Walks from the top, so the message names the highest folder at fault: for /home/a/data it
    // tests /, /home, /home/a and then the folder itself. stat follows symbolic links, so a link
    // to a folder passes.
    for (const auto& part : folder.lexically_normal()) {
        prefix /= part;
        struct stat status {};
        if (::stat(prefix.c_str(), &status) != 0) {
            if (errno == ENOENT)
                return std::nullopt; // made on the way; what is above it was usable
            return prefix.string() + " cannot be opened (" + std::strerror(errno) + ")";
        }
        if (!S_ISDIR(status.st_mode))
            return prefix.string() + " is a file, not a folder";
        // Folders on the way need only be enterable; write access is asked of the last one alone.
        if (::access(prefix.c_str(), X_OK) != 0)
            return prefix.string() + " cannot be opened (" + std::strerror(errno) + ")";
    }
    // Reached only when each part exists, since a missing one has already returned above.
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0)
        return folder.string() + " cannot be written (" + std::strerror(errno) + ")";
    return std::nullopt;
}

std::string launchRefusalMessage(Refusal refusal, std::string_view supportAddress, const std::optional<fs::path>& updateFolder)
{
    if (refusal == Refusal::installInProgress)
        return "An update is still being installed. Open tarvik again in a minute.";
    // When unusableFolder() finds nothing wrong, the lock failed for another reason and the
    // general text below is used.
    if (refusal == Refusal::lockUnavailable && updateFolder) {
        if (const auto problem = unusableFolder(*updateFolder))
            return "tarvik couldn't open its data folder, so it didn't open your rides: " + *problem + ". Make it a folder you can write to, then open tarvik again.";
    }
    return "tarvik couldn't confirm that its last update finished, so it didn't open your rides. Open tarvik again. "
           "If this keeps happening, restart your computer or write to " +
           std::string(supportAddress) + ".";
}

std::optional<UpdateInstallResult> disarmRequest(const UpdateStore& store, std::optional<UpdateVersion> running, Date now)
{
    const auto bytes = readWhole(store.installRequestURL());
    if (!bytes)
        return std::nullopt;
    std::error_code ignored;
    // Removed before it is decoded, so that a damaged request goes too and is not met again at the
    // next launch.
    fs::remove(store.installRequestURL(), ignored);
    InstallRequest request;
    try {
        request = InstallRequest::fromJson(UpdateJSON::decode(*bytes));
    } catch (const std::exception&) {
        UpdateLog::caught("read install request");
        return std::nullopt;
    }
    // An equal nonce means the helper has reported on this very request. A result left from an
    // earlier request carries another nonce and does not settle this one.
    if (const auto result = store.loadInstallResult(); result && result->nonce == request.nonce)
        return std::nullopt;
    // Equal or newer counts as met: a request for 2.15.0 is met by 2.15.0 and 2.16.0, but not by
    // 2.14.0. An unknown running version cannot show that, so it goes on to the abandoned result.
    if (running && !(*running < request.version)) {
        UpdateLog::note("an untaken install request for " + request.version.description() + " is already met by " + running->description());
        return std::nullopt;
    }
    UpdateLog::error("the updater helper never took the install request for " + request.version.description());
    const UpdateInstallResult result {request.nonce, UpdateInstallResult::Status::abandoned,
                                      UpdateInstallResult::Reason::notStarted, request.version, now, false};
    UpdateLog::attempt("save install result", [&] { store.saveInstallResult(result); });
    return result;
}

// Must be called before recordLaunch(), which writes this launch's version to the same file.
std::optional<UpdateVersion> previousLaunchVersion(const UpdateStore& store)
{
    const auto bytes = readWhole(store.launchMarkerURL());
    if (!bytes)
        return std::nullopt;
    try {
        return LaunchMarker::fromJson(UpdateJSON::decode(*bytes)).version;
    } catch (const std::exception&) {
        UpdateLog::caught("read launch marker");
        return std::nullopt;
    }
}

void recordLaunch(const UpdateStore& store, const UpdateVersion& running, std::int32_t pid, Date now)
{
    UpdateLog::attempt("write launch marker", [&] {
        store.write(UpdateJSON::encode(LaunchMarker {running, pid, now}.toJson()), store.launchMarkerURL());
    });
}

InstallRequest request(const UpdateReadyRecord& ready, std::int32_t pid, bool relaunch, Date now)
{
    // The values are given by position, so their order has to follow InstallRequest. The fresh id
    // in front is the nonce that disarmRequest() later compares with the stored result.
    return {
        Uuid::random().toString(),
        pid,
        ready.release.version,
        ready.fileName,
        ready.release.artifact.sha256,
        ready.keysetEnvelope,
        ready.releaseEnvelope,
        relaunch,
        now,
    };
}

bool writeRequest(const UpdateStore& store, const InstallRequest& request)
{
    // A failed write becomes false instead of an exception, so the caller has to look at the
    // answer before it counts on the request being there.
    try {
        store.write(UpdateJSON::encode(request.toJson()), store.installRequestURL());
        return true;
    } catch (const std::exception& error) {
        UpdateLog::error(std::string("could not write the install request: ") + error.what());
        return false;
    }
}

std::optional<fs::path> writeHandoff(const UpdateStore& store)
{
    const fs::path file = store.root() / handoffFileName;
    // The path is answered only after the write went through, so a caller that holds one knows the
    // file was written.
    try {
        store.write(std::string_view(), file);
        return file;
    } catch (const std::exception& error) {
        UpdateLog::error(std::string("could not write the updater hand-off: ") + error.what());
        return std::nullopt;
    }
}

} // namespace tarvik::InstallHandoff
