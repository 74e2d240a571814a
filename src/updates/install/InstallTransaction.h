#pragma once

#include "updates/InstallJournal.h"
#include "updates/InstallRequest.h"
#include "updates/InstallRecovery.h"
#include "updates/UpdateRelease.h"
#include "updates/UpdateTrustState.h"
#include "updates/UpdateVersion.h"
#include "updates/exchange/UpdateInstallResult.h"
#include "updates/install/InstallEnvironment.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

class UpdateExchange;

// One run of the helper's install transaction, made from its environment on the helper's worker
// thread. It holds the helper's state lock and, from the moment the app has quit until just
// before the relaunch, the exchange folder's launch lock exclusively; releasing the transaction
// gives both back.
class InstallTransaction {
public:
    // A directory entry's identity, to notice a folder replaced behind the helper's back.
    struct FileIdentity {
        std::int32_t device = 0;
        std::uint64_t inode = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };

    struct BundleInfo {
        std::string identifier;
        UpdateVersion version;
    };

    explicit InstallTransaction(InstallEnvironment env) : env(std::move(env)) {}
    ~InstallTransaction();
    InstallTransaction(const InstallTransaction&) = delete;
    InstallTransaction& operator=(const InstallTransaction&) = delete;

    // Takes "launch.lock" exclusively once no app instance runs, polling until `deadline` (on
    // env.uptime); at least one attempt is made. The app is asked before the lock and again
    // after it was granted, so an instance starting in between makes it let go and try again.
    bool acquireInterlock(const UpdateExchange& exchange, double deadline);
    // Unlocks and closes the launch lock, if held.
    void releaseInterlock();

    // Takes the helper's state lock into lockFD, so one helper at a time works; waits up to
    // env.exitTimeout for another helper. Throws UpdatePosixError: EACCES when "lock" cannot be
    // opened, EBUSY when another helper keeps it.
    void acquireLock();
    // The app's install request, removed whether or not it can be read, so it is taken once. One
    // that does not decode is answered with a requestInvalid result.
    std::optional<InstallRequest> takeRequest(const UpdateExchange& exchange) const;

    // The whole transaction: the state lock, the exchange folder, recovery of an unfinished
    // install, then the app's request, installed or refused, and its result written for the app.
    // None when no request was handled. Never throws.
    std::optional<UpdateInstallResult> run();

    // Carries out one request: fresh, the app gone, the installed app and the signed documents
    // checked again against the helper's own trust state, the staged archive copied, checked and
    // extracted beside the target, the new app's signature checked, then exchanged with the
    // installed app in one atomic rename, journaled before and after every step that changes the
    // disk, so recovery can always settle on one whole app. Never throws: every outcome is a result.
    UpdateInstallResult install(const InstallRequest& request, const UpdateExchange& exchange);
    // The release of the request's signed manifest that the installed app may move to, after both
    // documents verified against "trust.json" (advanced and saved as they are accepted).
    std::optional<UpdateRelease> verifiedRelease(const InstallRequest& request, const UpdateVersion& installed,
                                                 const std::string& team);

    // Settles a journal left unfinished by an earlier run. True when a new install may follow.
    bool reconcile(const UpdateExchange& exchange);

    bool quarantineJournal(std::string_view reason);
    std::optional<InstallJournal> loadJournal() const;
    // Throws UpdatePosixError (EIO for a listed fault name or a failed durable write).
    void saveJournal(const InstallJournal& journal) const;
    // The helper's own "trust.json": the empty state only when it provably does not exist, none
    // when it cannot be read or decoded.
    std::optional<UpdateTrustState> loadTrustState() const;
    // Throws UpdatePosixError (EIO for the fault name "trust" or a failed durable write).
    void saveTrustState(const UpdateTrustState& state) const;
    std::filesystem::path workDirectory(std::string_view transactionID) const;
    // Deletes only a work folder of this target's parent folder; never fails.
    void removeWork(const std::filesystem::path& folder) const;
    InstallRecovery::Installed classifyInstalled(const InstallJournal& journal) const;
    bool newBuildRan(const InstallJournal& journal, const UpdateExchange& exchange) const;
    std::optional<UpdateInstallResult> loadResult(const UpdateExchange& exchange) const;
    void writeResult(const UpdateInstallResult& result, const UpdateExchange& exchange) const;
    // Polls "launch.json" until the relaunched build of `version` confirms a launch not earlier
    // than `after` (less a second of clock skew), or env.launchAcknowledgementTimeout passes.
    bool waitForLaunch(const UpdateVersion& version, Date after, const UpdateExchange& exchange) const;

    // Writes to a fresh temporary file, syncs it, renames it over `file` and syncs the folder.
    static void durableWrite(std::string_view bytes, const std::filesystem::path& file);
    // A regular file (not followed through a link) of at most `limit` bytes.
    static std::string readRegularFile(const std::filesystem::path& file, std::size_t limit);
    // A UUID in its lower-case text.
    static bool isTransactionID(std::string_view text);
    // Identifier and version from the bundle's "Contents/Info.plist" (a JSON dictionary here).
    static std::optional<BundleInfo> bundleInfo(const std::filesystem::path& bundle);
    // Present for a directory (not through a link).
    static std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);
    static bool isLink(const std::filesystem::path& path);
    // Whether the volume holding `path`'s parent folder is mounted read-only; none when the
    // system cannot tell (no such folder, no permission).
    static std::optional<bool> readOnlyVolume(const std::filesystem::path& path);
    // As readOnlyVolume, and true when the system cannot tell.
    static bool isReadOnlyVolume(const std::filesystem::path& path);
    // Copies the open release archive to `to`, hashing it on the way; the copy must have exactly
    // `size` bytes and the lower-case hex digest `sha256`. Throws UpdatePosixError: EINVAL for a
    // source of the wrong kind or size, a short copy or a wrong digest; EEXIST when `to` cannot
    // be created; EIO for a failed read or write; EFBIG for a source that grows while copied.
    // A partial copy stays for the caller to remove with its work folder.
    static void copyVerified(int source, const std::filesystem::path& to, std::int64_t size, std::string_view sha256);
    // Exchanges two entries of one folder atomically. Throws UpdatePosixError with the system's code.
    static void exchangeEntries(const std::filesystem::path& a, const std::filesystem::path& b);
    // Syncs a folder so the entries renamed in it survive a power cut. Throws UpdatePosixError(EIO).
    static void syncFolder(const std::filesystem::path& folder);

    const InstallEnvironment env;
    int lockFD = -1;
    int interlockFD = -1;

private:
    UpdateInstallResult finish(const InstallJournal& journal, UpdateInstallResult::Status status,
                               UpdateInstallResult::Reason reason, bool backupRetained) const;
    void saveQuietly(InstallJournal& journal, InstallJournal::Phase phase) const;
    bool reportResult(const UpdateInstallResult& result, const UpdateExchange& exchange) const;
};

} // namespace tarvik
