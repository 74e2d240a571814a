// The install itself: the new app copied durably beside the installed one, then exchanged with
// it in one atomic rename, with the journal written durably before and after every change.
#include "updates/install/MacInstallTransaction.h"

#include "foundation/Uuid.h"
#include "updates/MacLaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/MacUpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

using Phase = MacInstallJournal::Phase;
using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

bool refusedByLocation(int code)
{
    return code == EPERM || code == EACCES || code == EROFS;
}

int codeOf(const std::exception& error)
{
    const auto* posix = dynamic_cast<const UpdatePosixError*>(&error);
    return posix ? posix->code() : EIO;
}

} // namespace

UpdateInstallResult MacInstallTransaction::finish(const MacInstallJournal& journal, Status status, Reason reason,
                                                  bool backupRetained) const
{
    UpdateInstallResult result;
    result.nonce = journal.nonce;
    result.status = status;
    result.reason = reason;
    result.version = status == Status::installed ? journal.toVersion : journal.fromVersion;
    result.finishedAt = env.now();
    result.backupRetained = backupRetained;
    return result;
}

void MacInstallTransaction::saveQuietly(MacInstallJournal& journal, Phase phase) const
{
    journal.phase = phase;
    UpdateLog::attempt("save install journal", [&] { saveJournal(journal); });
}

UpdateInstallResult MacInstallTransaction::install(const Candidate& candidate, const MacUpdateExchange& exchange)
{
    MacInstallJournal journal;
    journal.nonce = candidate.nonce;
    journal.targetPath = env.target.lexically_normal().string();
    journal.toVersion = candidate.version;
    journal.startedAt = env.now();

    // Results before there is a journal: nothing on disk has changed.
    const auto refuse = [&](Reason reason) {
        const auto result = finish(journal, Status::failed, reason, false);
        reportResult(result, exchange);
        return result;
    };

    const auto installed = bundleInfo(env.target);
    const auto targetIdentity = fileIdentity(env.target);
    if (!installed || installed->identifier != env.expectedBundleID || !targetIdentity)
        return refuse(Reason::verification);
    journal.fromVersion = installed->version;
    const bool readOnly = env.isReadOnlyVolume ? env.isReadOnlyVolume(env.target) : isReadOnlyVolume(env.target);
    if (readOnly)
        return refuse(Reason::readOnlyVolume);

    std::string id = Uuid::random().toString();
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    journal.transactionID = id;
    const fs::path work = workDirectory(id);
    journal.workPath = work.string();
    if (::mkdir(work.c_str(), 0700) != 0)
        return refuse(refusedByLocation(errno) ? Reason::locationNotWritable : Reason::internalError);
    try {
        syncFolder(work.parent_path());
        saveJournal(journal);
    } catch (const std::exception&) {
        removeWork(work);
        return refuse(Reason::internalError);
    }
    env.checkpoint("preparing");

    // Before the exchange every failure removes the work folder and leaves the old app alone.
    const auto abort = [&](Reason reason) {
        releaseInterlock();
        removeWork(work);
        saveQuietly(journal, Phase::abandoned);
        return refuse(reason);
    };

    const fs::path extracted = work / "extract";
    const fs::path incoming = work / "incoming";
    try {
        if (::mkdir(extracted.c_str(), 0700) != 0)
            throw UpdatePosixError(errno);
        durableCopyTree(candidate.bundle, extracted / candidate.bundle.filename());
    } catch (const std::exception&) {
        return abort(Reason::extraction);
    }
    const fs::path copy = extracted / candidate.bundle.filename();
    const auto copied = bundleInfo(copy);
    if (!copied || copied->identifier != env.expectedBundleID || copied->version != candidate.version)
        return abort(Reason::verification);
    try {
        if (env.verifyCandidate)
            env.verifyCandidate(copy, env.target);
    } catch (const std::exception&) {
        return abort(Reason::verification);
    }
    try {
        if (::rename(copy.c_str(), incoming.c_str()) != 0)
            throw UpdatePosixError(errno);
        syncFolder(work);
    } catch (const std::exception&) {
        return abort(Reason::internalError);
    }
    env.checkpoint("prepared");

    if (!acquireInterlock(exchange, env.uptime() + env.exitTimeout)) {
        removeWork(work);
        saveQuietly(journal, Phase::abandoned);
        const auto result = finish(journal, Status::abandoned, Reason::appStillRunning, false);
        reportResult(result, exchange);
        return result;
    }
    env.checkpoint("locked");

    // No app instance can start now: the target must still be the app that was checked.
    const auto stillInstalled = bundleInfo(env.target);
    if (fileIdentity(env.target) != targetIdentity || !stillInstalled || stillInstalled->identifier != env.expectedBundleID
        || stillInstalled->version != journal.fromVersion)
        return abort(Reason::verification);

    journal.phase = Phase::swapping;
    try {
        saveJournal(journal);
    } catch (const std::exception&) {
        return abort(Reason::internalError);
    }
    env.checkpoint("swapping");

    try {
        exchangeEntries(env.target, incoming);
    } catch (const std::exception& error) {
        return abort(refusedByLocation(codeOf(error)) ? Reason::locationNotWritable : Reason::internalError);
    }
    // The exchange touched both folders; a folder that cannot be synced is settled by recovery,
    // which goes by what the target holds.
    UpdateLog::attempt("sync install folders", [&] {
        syncFolder(env.target.lexically_normal().parent_path());
        syncFolder(work);
    });
    journal.swappedAt = env.now();
    env.checkpoint("exchanged");

    fs::path oldBundle = incoming;
    // After the exchange: put the old app back, or keep the new one when that cannot be done.
    const auto swapBack = [&] {
        const auto old = bundleInfo(oldBundle);
        bool restored = fileIdentity(oldBundle) == targetIdentity && old && old->identifier == env.expectedBundleID
            && old->version == journal.fromVersion;
        if (restored) {
            try {
                exchangeEntries(env.target, oldBundle);
                syncFolder(env.target.lexically_normal().parent_path());
            } catch (const std::exception&) {
                restored = false;
            }
        }
        const auto now = bundleInfo(env.target);
        restored = restored && now && now->version == journal.fromVersion;
        releaseInterlock();
        if (!restored) {
            saveQuietly(journal, Phase::installed);
            const auto result = finish(journal, Status::installed, Reason::none, true);
            reportResult(result, exchange);
            return result;
        }
        removeWork(work);
        saveQuietly(journal, Phase::rolledBack);
        const auto result = finish(journal, Status::failed, Reason::internalError, false);
        reportResult(result, exchange);
        if (candidate.relaunch && env.relaunch)
            env.relaunch(env.target);
        return result;
    };

    const auto swappedIn = bundleInfo(env.target);
    if (!swappedIn || swappedIn->identifier != env.expectedBundleID || swappedIn->version != candidate.version)
        return swapBack();
    journal.phase = Phase::swapped;
    try {
        saveJournal(journal);
    } catch (const std::exception&) {
        journal.phase = Phase::swapping;
        return swapBack();
    }
    env.checkpoint("swapped");

    const fs::path previous = work / "previous";
    if (::rename(incoming.c_str(), previous.c_str()) == 0) {
        oldBundle = previous;
        UpdateLog::attempt("sync install folders", [&] { syncFolder(work); });
    }

    if (candidate.relaunch) {
        journal.relaunchAttempted = true;
        journal.phase = Phase::relaunching;
        try {
            saveJournal(journal);
        } catch (const std::exception&) {
            journal.relaunchAttempted = false;
            journal.phase = Phase::swapped;
            return swapBack();
        }
        env.checkpoint("relaunching");
    }

    // On disk before the relaunch, so the new build already finds it.
    reportResult(finish(journal, Status::installed, Reason::none, true), exchange);
    releaseInterlock();
    if (candidate.relaunch && env.relaunch)
        env.relaunch(env.target);
    saveQuietly(journal, Phase::installed);
    env.checkpoint("installed");

    if (candidate.relaunch && waitForLaunch(journal.toVersion, journal.swappedAt.value_or(journal.startedAt), exchange)) {
        removeWork(work);
        saveQuietly(journal, Phase::committed);
        const auto result = finish(journal, Status::installed, Reason::none, false);
        reportResult(result, exchange);
        return result;
    }
    // The backup stays until a later run sees the new build has run.
    return finish(journal, Status::installed, Reason::none, true);
}

bool MacInstallTransaction::waitForLaunch(const UpdateVersion& version, Date after, const MacUpdateExchange& exchange) const
{
    const double deadline = env.uptime() + env.launchAcknowledgementTimeout;
    const double pause = std::max(env.pollInterval, 0.25);
    for (;;) {
        try {
            const Data bytes = exchange.read("launch.json", 65536);
            const auto marker = MacLaunchMarker::fromJson(UpdateJSON::decode(std::string(bytes.begin(), bytes.end())));
            if (marker.version == version && marker.launchedAt.secondsSinceReferenceDate() >= after.secondsSinceReferenceDate() - 1)
                return true;
        } catch (const std::exception&) {
            // Not there yet, or not readable yet: look again.
        }
        if (env.uptime() >= deadline)
            return false;
        env.sleep(pause);
    }
}

} // namespace tarvik
