// The install itself: the new app copied durably beside the installed one, then exchanged with
// it in one atomic rename, with the journal written durably before and after every change.
#include "updates/install/InstallTransaction.h"

#include "foundation/Uuid.h"
#include "updates/LaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateSelection.h"
#include "updates/UpdateVerifier.h"
#include "updates/exchange/SwapRecord.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/UpdateArchiveCheck.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

using Phase = InstallJournal::Phase;
using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

// These codes mean the place refuses changes and are reported as locationNotWritable; other codes
// become internalError.
bool refusedByLocation(int code)
{
    return code == EPERM || code == EACCES || code == EROFS;
}

// Both limits are in seconds. A request created at 1000 is accepted from 940 up to, but not
// including, 1600.
constexpr double requestFutureAllowance = 60;
constexpr double requestLifetime = 600;
constexpr std::int64_t installerSchema = 1;
constexpr std::string_view artifactKind = "mac-app-zip";
constexpr std::string_view swapRecordName = "install-swap.json";

// An exception without a system code counts as EIO, which refusedByLocation does not match, so it
// ends as internalError.
int codeOf(const std::exception& error)
{
    const auto* posix = dynamic_cast<const UpdatePosixError*>(&error);
    return posix ? posix->code() : EIO;
}

} // namespace

// Builds the report and writes nothing. Within install, only the success report made before the
// relaunch goes to disk; the other outcomes are handed back to the caller.
UpdateInstallResult InstallTransaction::finish(const InstallJournal& journal, Status status, Reason reason,
                                               bool backupRetained) const
{
    UpdateInstallResult result;
    result.nonce = journal.nonce;
    result.status = status;
    result.reason = reason;
    // The version asked for, whatever the outcome: the report says which update it was about.
    result.version = journal.toVersion;
    result.finishedAt = env.now();
    result.backupRetained = backupRetained;
    return result;
}

// For moments when the outcome is already decided and a failed save must not change it. The phase
// in memory moves on regardless; the journal on disk may stay behind, and reconcile settles it on
// a later run.
void InstallTransaction::saveQuietly(InstallJournal& journal, Phase phase) const
{
    journal.phase = phase;
    UpdateLog::attempt("save install journal", [&] { saveJournal(journal); });
}

// Turns the two envelopes of the request into one release: the keyset is verified against the
// stored trust state, the feed against the keyset, and the release is then looked up in the feed.
// Each failure gives nullopt, which install reports as a verification failure.
std::optional<UpdateRelease> InstallTransaction::verifiedRelease(const InstallRequest& request, const UpdateVersion& installed,
                                                                 const std::string& team)
{
    const auto state = loadTrustState();
    if (!state || !env.configuration)
        return std::nullopt;
    const UpdateVerifier verifier {env.configuration->roots, env.configuration->channel, env.now()};
    std::optional<UpdateVerifiedFeed> feed;
    try {
        const auto keyset = verifier.verifyKeyset(request.keysetEnvelope, *state);
        if (keyset.state != *state)
            saveTrustState(keyset.state);
        feed = verifier.verifyRelease(request.releaseEnvelope, keyset);
        // Compared with the keyset's state, not the one loaded at the start, because that step has
        // already been saved above. An unchanged state costs no write.
        if (feed->state != keyset.state)
            saveTrustState(feed->state);
    } catch (const std::exception&) {
        // fallback: refused, or the advanced state could not be kept: a state saved before stays saved.
        return std::nullopt;
    }
    // The host is described from the helper's environment and the installed bundle, never from the
    // request, so a request cannot claim a different version or system to become eligible.
    UpdateHost host;
    host.platform = std::string(UpdateHost::currentPlatform());
    host.architecture = env.architecture;
    host.version = installed;
    host.osVersion = env.systemVersion;
    host.identity.bundleID = env.expectedBundleID;
    host.identity.teamID = team;
    host.installerSchema = installerSchema;
    host.artifactKind = std::string(artifactKind);
    for (const auto& release : feed->manifest.releases) {
        // Version and hash must both match: the request merely picks an entry of the verified
        // feed, and a version number alone would not tie it to one archive.
        if (release.version == request.version && release.artifact.sha256 == request.artifactSHA256 && UpdateSelection::isEligible(release, host))
            return release;
    }
    return std::nullopt;
}

// Runs in three stretches. Until the exchange, failures leave the old app in place through refuse
// or abort. From the exchange to the release of the interlock, failures go through swapBack. After
// the release an app may be running, so nothing is undone any more and the old app is just kept or
// deleted. A step added here has to use the exit that belongs to its stretch.
UpdateInstallResult InstallTransaction::install(const InstallRequest& request, const UpdateExchange& exchange)
{
    InstallJournal journal;
    journal.nonce = request.nonce;
    journal.targetPath = env.target.string();
    journal.toVersion = request.version;

    // Outcomes before the app folder was touched; the app that quit comes back when it asked to.
    const auto refuse = [&](Reason reason) {
        if (request.relaunch && env.relaunch)
            env.relaunch(env.target);
        return finish(journal, Status::failed, reason, false);
    };

    // A stale or future-dated request is dropped as it is: nothing touched, nothing started.
    const double age = env.now().secondsSinceReferenceDate() - request.createdAt.secondsSinceReferenceDate();
    if (age < -requestFutureAllowance || age >= requestLifetime)
        return finish(journal, Status::abandoned, Reason::requestInvalid, false);

    // Timed with env.uptime instead of env.now, so setting the wall clock neither shortens nor
    // stretches the wait.
    const double exitStart = env.uptime();
    while (env.isAppRunning(request.appPID)) {
        // Looked at after the running check, so an app that has quit is not reported as running,
        // and a timeout of 0 still gets one check. No relaunch follows, since the app never left.
        if (env.uptime() >= exitStart + env.exitTimeout)
            return finish(journal, Status::abandoned, Reason::appStillRunning, false);
        env.sleep(env.pollInterval);
    }

    const bool readOnly = env.isReadOnlyVolume ? env.isReadOnlyVolume(env.target) : isReadOnlyVolume(env.target);
    if (readOnly)
        return refuse(Reason::readOnlyVolume);

    const auto installed = bundleInfo(env.target);
    // Remembered here and compared twice later: under the interlock before the exchange, and in
    // swapBack before the old bundle is put back.
    const auto targetIdentity = fileIdentity(env.target);
    if (!installed || installed->identifier != env.expectedBundleID || !targetIdentity)
        return refuse(Reason::verification);
    journal.fromVersion = installed->version;
    const auto team = env.teamIdentifier ? env.teamIdentifier(env.target) : std::nullopt;
    if (!team || (env.helperTeam && *team != *env.helperTeam))
        return refuse(Reason::verification);
    const auto release = verifiedRelease(request, installed->version, *team);
    if (!release)
        return refuse(Reason::verification);

    // The ID names the work folder and is stored in the journal. After an interrupted run
    // reconcile rebuilds the path from it and insists that it equals workPath.
    std::string id = Uuid::random().toString();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    journal.transactionID = id;
    const fs::path work = workDirectory(id);
    journal.workPath = work.string();
    journal.startedAt = env.now();
    // mkdir fails with EEXIST when the name is taken, so a folder already there is never reused.
    // Mode 0700 keeps other users out of it.
    if (::mkdir(work.c_str(), 0700) != 0)
        return refuse(refusedByLocation(errno) ? Reason::locationNotWritable : Reason::internalError);
    // The folder's entry is synced first and the journal naming it saved next, both before the
    // long work. A run that dies while copying or extracting thus leaves a record from which the
    // folder can be removed.
    try {
        syncFolder(work.parent_path());
        saveJournal(journal);
    } catch (const std::exception&) {
        UpdateLog::caught("prepare install folder");
        removeWork(work);
        return refuse(Reason::internalError);
    }
    env.checkpoint("preparing");

    // Before the exchange every failure removes the work folder and leaves the old app alone.
    const auto abort = [&](Reason reason) {
        // Also reached before the interlock was taken, so releaseInterlock must cope with having
        // nothing to release.
        releaseInterlock();
        removeWork(work);
        saveQuietly(journal, Phase::abandoned);
        return refuse(reason);
    };

    // The staged archive, copied out of the app's folder once and checked on the way, so what is
    // extracted is exactly what was verified.
    const fs::path archive = work / "update.zip";
    try {
        if (!UpdateStore::isArtifactFileName(request.artifactFileName, release->artifact.sha256))
            throw UpdatePosixError(EINVAL, request.artifactFileName);
        const int source = exchange.openRegularFile(request.artifactFileName, "ready", O_RDONLY);
        // Closes the source on both ways out, including a throw from copyVerified.
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer {source};
        // Size and hash come from the verified release, not from the request.
        copyVerified(source, archive, release->artifact.size, release->artifact.sha256);
    } catch (const std::exception&) {
        UpdateLog::caught("copy update archive");
        return abort(Reason::verification);
    }

    const fs::path extracted = work / "extract";
    fs::path copy;
    try {
        const std::string appName = UpdateArchiveCheck::preflight(archive);
        if (::mkdir(extracted.c_str(), 0700) != 0)
            throw UpdatePosixError(errno);
        UpdateArchiveCheck::extract(archive, appName, extracted);
        std::vector<fs::path> listing;
        for (const auto& item : fs::directory_iterator(extracted))
            listing.push_back(item.path());
        // The archive must yield exactly the one app that preflight named. A second folder beside
        // it makes the listing 2 long and ends the install.
        if (listing.size() != 1 || listing.front().filename() != appName)
            throw UpdatePosixError(EINVAL, extracted.string());
        copy = extracted / appName;
        UpdateArchiveCheck::validateExtracted(copy);
    } catch (const std::exception&) {
        UpdateLog::caught("extract update");
        return abort(Reason::extraction);
    }
    ::unlink(archive.c_str());

    const fs::path incoming = work / "incoming";
    const auto copied = bundleInfo(copy);
    // A matching hash proves which archive this is, not what it holds, so the bundle's own
    // identifier and version are compared as well.
    if (!copied || copied->identifier != env.expectedBundleID || copied->version != release->version)
        return abort(Reason::verification);
    try {
        if (env.verifyCandidate)
            env.verifyCandidate(copy, env.target);
    } catch (const std::exception&) {
        UpdateLog::caught("verify update");
        return abort(Reason::verification);
    }
    try {
        // Both paths lie in the work folder, so this is a move without copying. The sync then
        // makes the name incoming durable before the exchange relies on it.
        if (::rename(copy.c_str(), incoming.c_str()) != 0)
            throw UpdatePosixError(errno);
        syncFolder(work);
    } catch (const std::exception&) {
        UpdateLog::caught("move update into place");
        return abort(Reason::internalError);
    }
    env.checkpoint("prepared");

    // Taken this late so that copying and extracting do not keep the app from starting. A failure
    // does not go through abort, because that could relaunch an app of which an instance is still
    // there.
    if (!acquireInterlock(exchange, env.uptime() + env.exitTimeout)) {
        removeWork(work);
        saveQuietly(journal, Phase::abandoned);
        return finish(journal, Status::abandoned, Reason::appStillRunning, false);
    }
    env.checkpoint("locked");

    // No app instance can start now: the target must still be the app that was checked.
    const auto stillInstalled = bundleInfo(env.target);
    // The file identity catches a bundle replaced by another of the same version. teamIdentifier
    // is called without a test because a missing one was already refused above.
    if (fileIdentity(env.target) != targetIdentity || !stillInstalled || stillInstalled->identifier != env.expectedBundleID || stillInstalled->version != journal.fromVersion || env.teamIdentifier(env.target) != team)
        return abort(Reason::verification);

    // Saved before the exchange, so a run that ends during it leaves a journal telling reconcile
    // to look at what the target holds. If the save fails nothing has moved yet, and abort is
    // still right.
    journal.phase = Phase::swapping;
    try {
        saveJournal(journal);
    } catch (const std::exception&) {
        UpdateLog::caught("save install journal");
        return abort(Reason::internalError);
    }
    env.checkpoint("swapping");

    // A throw is taken to mean that nothing was exchanged: abort then deletes the work folder,
    // which must still hold the new app and not the old one.
    try {
        exchangeEntries(env.target, incoming);
    } catch (const std::exception& error) {
        UpdateLog::caught("swap in new app");
        return abort(refusedByLocation(codeOf(error)) ? Reason::locationNotWritable : Reason::internalError);
    }
    // The exchange touched both folders; a folder that cannot be synced is settled by recovery,
    // which goes by what the target holds.
    UpdateLog::attempt("sync install folders", [&] {
        syncFolder(env.target.lexically_normal().parent_path());
        syncFolder(work);
    });
    // One clock reading serves both records: the journal keeps the date, the swap record its Unix
    // seconds.
    journal.swappedAt = env.now();
    const double swapWallClock = journal.swappedAt->unixSeconds();
    env.checkpoint("exchanged");

    // The exchange left the old app under the name incoming. swapBack captures this variable by
    // reference, so it follows the later move to previous.
    fs::path oldBundle = incoming;
    // After the exchange: put the old app back, or keep the new one when that cannot be done.
    const auto swapBack = [&] {
        const auto old = bundleInfo(oldBundle);
        // The bundle goes back only if it is the very one noted at the start, with the same
        // identifier and version; otherwise something unknown would land in the target.
        bool restored = fileIdentity(oldBundle) == targetIdentity && old && old->identifier == env.expectedBundleID && old->version == journal.fromVersion;
        if (restored) {
            try {
                exchangeEntries(env.target, oldBundle);
                syncFolder(env.target.lexically_normal().parent_path());
            } catch (const std::exception&) {
                UpdateLog::caught("restore previous app");
                restored = false;
            }
        }
        // The target is read again instead of relying on the exchange having returned, so the
        // report matches what is installed.
        const auto now = bundleInfo(env.target);
        restored = restored && now && now->version == journal.fromVersion;
        releaseInterlock();
        // The work folder is kept, as it may hold the sole copy of the old app, and the new one is
        // reported as installed with its backup.
        if (!restored) {
            saveQuietly(journal, Phase::installed);
            return finish(journal, Status::installed, Reason::none, true);
        }
        // The record describes a swap that has been undone. After the second exchange the work
        // folder holds the rejected new app, so it can go too.
        exchange.remove(swapRecordName);
        removeWork(work);
        saveQuietly(journal, Phase::rolledBack);
        return refuse(Reason::internalError);
    };

    const auto swappedIn = bundleInfo(env.target);
    if (!swappedIn || swappedIn->identifier != env.expectedBundleID || swappedIn->version != release->version)
        return swapBack();
    try {
        // Lets a test make this one write fail and so reach swapBack.
        if (env.failingWrites.count("swap-record"))
            throw UpdatePosixError(EIO, std::string(swapRecordName));
        const SwapRecord record {request.nonce, release->version, swapWallClock};
        exchange.write(UpdateJSON::encode(record.toJson()), swapRecordName);
    } catch (const std::exception&) {
        UpdateLog::caught("write swap record");
        return swapBack();
    }
    journal.phase = Phase::swapped;
    try {
        saveJournal(journal);
    } catch (const std::exception&) {
        UpdateLog::caught("save install journal");
        // Puts the phase back to the last one known to be stored before the swap is undone.
        journal.phase = Phase::swapping;
        return swapBack();
    }
    env.checkpoint("swapped");

    const fs::path previous = work / "previous";
    // A failed rename is no reason to undo the install: oldBundle then simply stays at incoming.
    if (::rename(incoming.c_str(), previous.c_str()) == 0) {
        oldBundle = previous;
        UpdateLog::attempt("sync install folders", [&] { syncFolder(work); });
    }

    if (request.relaunch) {
        // Stored before the launch, so a later run knows the app may have been started even if
        // this one ends right here. The catch clears it again, because no launch has happened by
        // then.
        journal.relaunchAttempted = true;
        journal.phase = Phase::relaunching;
        try {
            saveJournal(journal);
        } catch (const std::exception&) {
            UpdateLog::caught("save install journal");
            journal.relaunchAttempted = false;
            journal.phase = Phase::swapped;
            return swapBack();
        }
        env.checkpoint("relaunching");
    }

    // On disk before the relaunch, so the new build already finds it.
    reportResult(finish(journal, Status::installed, Reason::none, true), exchange);
    // Released before the relaunch, since the new instance takes a shared lock on the same file
    // and this one would stand in its way.
    releaseInterlock();
    if (request.relaunch && env.relaunch)
        env.relaunch(env.target);
    saveQuietly(journal, Phase::installed);
    env.checkpoint("installed");

    // Without a relaunch there is nothing to wait for, and the backup stays. Once the launch is
    // seen, the old app is deleted and the returned report says so.
    if (request.relaunch && waitForLaunch(journal.toVersion, journal.swappedAt.value_or(journal.startedAt), exchange)) {
        removeWork(work);
        saveQuietly(journal, Phase::committed);
        return finish(journal, Status::installed, Reason::none, false);
    }
    // The backup stays until a later run sees the new build has run.
    return finish(journal, Status::installed, Reason::none, true);
}

// Polls launch.json until it names this version with a time no more than a second before the given
// one. A marker left by an earlier launch of the same version is therefore not mistaken for this
// one.
bool InstallTransaction::waitForLaunch(const UpdateVersion& version, Date after, const UpdateExchange& exchange) const
{
    const double deadline = env.uptime() + env.launchAcknowledgementTimeout;
    // At least a quarter second: a pollInterval of 0.1 gives 0.25, one of 1 stays 1.
    const double pause = std::max(env.pollInterval, 0.25);
    for (;;) {
        try {
            const Data bytes = exchange.read("launch.json", 65536);
            const auto marker = LaunchMarker::fromJson(UpdateJSON::decode(std::string(bytes.begin(), bytes.end())));
            if (marker.version == version && marker.launchedAt.secondsSinceReferenceDate() >= after.secondsSinceReferenceDate() - 1)
                return true;
        } catch (const std::exception&) {
            // fallback: not there yet, or not readable yet: look again.
        }
        // Checked after the read, so a timeout of 0 still gets one look, and the wait runs over by
        // at most about one pause.
        if (env.uptime() >= deadline)
            return false;
        env.sleep(pause);
    }
}

} // namespace tarvik
