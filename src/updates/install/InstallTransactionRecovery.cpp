// Settling a journal an earlier helper run left unfinished, from what is on disk alone.
#include "updates/install/InstallTransaction.h"

#include "updates/LaunchMarker.h"
#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/UpdateExchange.h"

#include <sys/stat.h>

namespace tarvik {

namespace fs = std::filesystem;

namespace {

using Installed = InstallRecovery::Installed;
using Action = InstallRecovery::Action;
using Status = UpdateInstallResult::Status;
using Reason = UpdateInstallResult::Reason;

// A failed read, decode or parse all come back as nullopt, so the caller has one empty case to
// handle.
std::optional<LaunchMarker> launchMarker(const UpdateExchange& exchange)
{
    try {
        const Data bytes = exchange.read("launch.json", 65536);
        return LaunchMarker::fromJson(UpdateJSON::decode(std::string(bytes.begin(), bytes.end())));
    } catch (const std::exception&) {
        // fallback: no marker, or one that does not read: the new version has not launched.
        return std::nullopt;
    }
}

} // namespace

// Gives oldBuild or newBuild when identifier, version and signature all hold. If one of them is in
// doubt the answer is unknown, and the choice of action gets no guess.
InstallRecovery::Installed InstallTransaction::classifyInstalled(const InstallJournal& journal) const
{
    const auto info = bundleInfo(env.target);
    if (!info || info->identifier != env.expectedBundleID)
        return Installed::unknown;
    if (info->version != journal.fromVersion && info->version != journal.toVersion)
        return Installed::unknown;
    // A missing team or signature check counts as a failed one: without it the bundle cannot be
    // told apart from a foreign one.
    if (!env.helperTeam || !env.isValidlySigned || !env.isValidlySigned(env.target, *env.helperTeam))
        return Installed::unknown;
    return info->version == journal.toVersion ? Installed::newBuild : Installed::oldBuild;
}

bool InstallTransaction::newBuildRan(const InstallJournal& journal, const UpdateExchange& exchange) const
{
    if (env.isAppRunning && env.isAppRunning(std::nullopt))
        return true;
    const auto marker = launchMarker(exchange);
    if (!marker || marker->version != journal.toVersion)
        return false;
    // A run that ended between the exchange and the next journal save left no swappedAt; startedAt
    // is then the nearest earlier time on record.
    const Date reference = journal.swappedAt.value_or(journal.startedAt);
    // One second of slack: with a reference of 1000, a marker from 999.2 counts and one from 998.9
    // does not.
    return marker->launchedAt.secondsSinceReferenceDate() >= reference.secondsSinceReferenceDate() - 1;
}

bool InstallTransaction::reportResult(const UpdateInstallResult& result, const UpdateExchange& exchange) const
{
    env.checkpoint("writing-result");
    return UpdateLog::attempt("write install result", [&] { writeResult(result, exchange); });
}

// Returns false when the journal could not be settled on disk, and a new install is then refused.
bool InstallTransaction::reconcile(const UpdateExchange& exchange)
{
    const fs::path file = env.state / "journal.json";
    struct stat info {};
    // lstat looks at the entry itself, so a dangling link under this name still counts as a
    // journal.
    if (::lstat(file.c_str(), &info) != 0)
        return true;
    auto journal = loadJournal();
    if (!journal)
        return quarantineJournal("unreadable");
    if (journal->isFinished())
        return true;
    const bool ownTarget = journal->targetPath == env.target.lexically_normal().string() || journal->targetPath == env.target.string();
    // The ID is checked before a path is built from it, and the stored workPath must equal that
    // path. Otherwise removeWork below could be pointed at some other folder.
    if (!ownTarget || !isTransactionID(journal->transactionID) || journal->workPath != workDirectory(journal->transactionID).string())
        return quarantineJournal("foreign");

    const fs::path work = workDirectory(journal->transactionID);
    const auto previous = loadResult(exchange);
    const bool samePrevious = previous && previous->nonce == journal->nonce;
    const Action action = InstallRecovery::action(*journal, classifyInstalled(*journal), newBuildRan(*journal, exchange));

    UpdateInstallResult result;
    result.nonce = journal->nonce;
    result.version = journal->toVersion;
    result.finishedAt = env.now();
    std::optional<UpdateInstallResult> toWrite;
    switch (action) {
    // Leaves the journal as it is, so the next run examines it again.
    case Action::nothing:
        return true;
    case Action::abandon:
        // The folder goes before the new phase is saved. If the run ends in between, the stored
        // journal still has its old phase and the next run repeats the step.
        removeWork(work);
        journal->phase = InstallJournal::Phase::abandoned;
        result.status = Status::failed;
        result.reason = Reason::interrupted;
        toWrite = result;
        break;
    case Action::keepInstalled:
        journal->phase = InstallJournal::Phase::installed;
        // A matching result already on disk stays as it is, including its finishedAt.
        if (!(samePrevious && previous->status == Status::installed)) {
            result.status = Status::installed;
            result.backupRetained = true;
            toWrite = result;
        }
        break;
    case Action::commit:
        removeWork(work);
        journal->phase = InstallJournal::Phase::committed;
        // The earlier report keeps its status and time; what changed is that the backup is gone.
        if (samePrevious) {
            toWrite = *previous;
            toWrite->backupRetained = false;
        } else {
            result.status = Status::installed;
            toWrite = result;
        }
        break;
    case Action::giveUp: {
        journal->phase = InstallJournal::Phase::abandoned;
        result.status = Status::failed;
        result.reason = Reason::internalError;
        std::error_code error;
        // The work folder is left alone here, since it may hold the old app. The error_code
        // overload yields false instead of throwing.
        result.backupRetained = fs::exists(work, error);
        toWrite = result;
        break;
    }
    }
    // Reported before the journal is saved: a run ending in between reports again next time, while
    // the other order could lose the report.
    if (toWrite)
        reportResult(*toWrite, exchange);
    try {
        saveJournal(*journal);
    } catch (const std::exception&) {
        UpdateLog::caught("save install journal");
        return false;
    }
    return true;
}

} // namespace tarvik
